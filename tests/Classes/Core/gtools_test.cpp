// Layout codes over several window sizes, world-space helpers, time texts, lists, frame
// animations, the screen flash, pixels and the ad rectangles.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Classes/Core/services_fixture.h"
#include "Core/GTools.h"
#include "engine/2d/Animation.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Clock.h"
#include "engine/platform/Image.h"

namespace {

// Keeps the global scale factors and puts them back after each test, because some tests here
// overwrite them and later tests would otherwise lay out with the wrong values.
class LayoutCodesTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        _saved = {GAME_SCALE_X, GAME_SCALE_Y, GAME_DESTINY_X, GAME_DESTINY_Y};
    }
    void TearDown() override {
        GAME_SCALE_X = _saved[0];
        GAME_SCALE_Y = _saved[1];
        GAME_DESTINY_X = _saved[2];
        GAME_DESTINY_Y = _saved[3];
        ServicesTest::TearDown();
    }
    static eng::Node* nodeAt(float x, float y) {
        eng::Node* n = eng::Node::create();
        n->setPosition(x, y);
        return n;
    }
    std::vector<float> _saved;
    GTools* tools = GTools::getInstance();
};

TEST_F(LayoutCodesTest, PinsToTopAndRightOverWindowSizes) {
    // The first row is the size the layouts are made for: only centring moves a node there.
    // Elsewhere the distance to the pinned edge is kept. At 1136 wide, x 900 was 60 from the right
    // edge and becomes 1136 - 60 = 1076; at 720 high, y 600 was 40 from the top and becomes 680.
    // Centring gives half the width, 568 for 1136.
    struct Case {
        float winW, winH;
        eng::Vec2 topLeft;    // (1, 3) on (100, 600)
        eng::Vec2 right;      // (4) on (900, 100)
        eng::Vec2 topCentre;  // (1, 6) on (100, 600)
        eng::Vec2 rightTop;   // (4, 1) on (900, 600)
    } cases[] = {
        {960, 640, {100, 600}, {900, 100}, {480, 600}, {900, 600}},
        {960, 720, {100, 680}, {900, 100}, {480, 680}, {900, 680}},
        {1136, 640, {100, 600}, {1076, 100}, {568, 600}, {1076, 600}},
        {1280, 640, {100, 600}, {1220, 100}, {640, 600}, {1220, 600}},
    };
    for (const Case& c : cases) {
        setWindow(c.winW, c.winH);
        SCOPED_TRACE(testing::Message() << c.winW << "x" << c.winH);
        eng::Node* n = nodeAt(100, 600);
        // The named constants stand for the codes 1 and 3, and the 0 closes the list. Left leaves
        // x as it was.
        tools->autoLayoutNode(n, LAYOUT_TOP, LAYOUT_LEFT, 0);
        EXPECT_EQ(n->getPosition(), c.topLeft);
        n = nodeAt(900, 100);
        tools->autoLayoutNode(n, 4, 0);
        EXPECT_EQ(n->getPosition(), c.right);
        n = nodeAt(100, 600);
        tools->autoLayoutNode(n, 1, 6, 0);
        EXPECT_EQ(n->getPosition(), c.topCentre);
        n = nodeAt(900, 600);
        tools->autoLayoutNode(n, 4, 1, 0);
        EXPECT_EQ(n->getPosition(), c.rightTop);
        n = nodeAt(900, 100);
        tools->autoLayoutNode(n, 2, 4, 0);  // bottom-right
        // The bottom code keeps y, since the origin is at the bottom; only x follows the right
        // edge.
        EXPECT_EQ(n->getPosition(), eng::Vec2(c.right.x, 100));
    }
}

TEST_F(LayoutCodesTest, CodeListRules) {
    setWindow(1136, 720);
    eng::Node* n = nodeAt(10, 20);
    // A list that starts with its closing 0 leaves the node alone, so the same node serves the
    // next call.
    tools->autoLayoutNode(n, 0);
    EXPECT_EQ(n->getPosition(), eng::Vec2(10, 20));
    tools->autoLayoutNode(n, 17, 6, 0);  // unknown codes are skipped
    // The unknown 17 does not end the list: the 6 after it still centres x at 1136 / 2.
    EXPECT_EQ(n->getPosition(), eng::Vec2(568, 20));
    n = nodeAt(10, 20);
    tools->autoLayoutNode(n, 7, 0);
    // Code 7 centres y only, at 720 / 2.
    EXPECT_EQ(n->getPosition(), eng::Vec2(10, 360));
    n = nodeAt(10, 20);
    tools->autoLayoutNode(n, 6, 0, 7);  // nothing after the 0
    EXPECT_EQ(n->getPosition(), eng::Vec2(568, 20));
    n = nodeAt(10, 20);
    tools->autoLayoutNode(n, -3, 6);  // a negative code ends the list too
    EXPECT_EQ(n->getPosition(), eng::Vec2(10, 20));
    n = nodeAt(10, 20);
    tools->autoLayoutNode(n, LAYOUT_CENTER_X);  // no closing 0: the list's end ends it
    EXPECT_EQ(n->getPosition(), eng::Vec2(568, 20));
    tools->autoLayoutNode(nullptr, 1, 0);  // ignored
}

TEST_F(LayoutCodesTest, CentreCodes) {
    setWindow(1136, 720);
    // Each code is tried from (900, 600) in a 1136 x 720 window. Bottom and left change nothing.
    // The top one adds the extra height, 600 + 80 = 680, and the right one the extra width, 900 +
    // 176 = 1076.
    struct Case {
        int code;
        eng::Vec2 expected;  // from (900, 600)
    } cases[] = {
        {LAYOUT_BOTTOM, {900, 600}},          {LAYOUT_LEFT, {900, 600}},          {LAYOUT_CENTER, {568, 360}},
        {LAYOUT_CENTER_X, {568, 600}},        {LAYOUT_CENTER_Y, {900, 360}},      {LAYOUT_CENTER_X_TOP, {568, 680}},
        {LAYOUT_CENTER_X_BOTTOM, {568, 600}}, {LAYOUT_CENTER_Y_LEFT, {900, 360}}, {LAYOUT_CENTER_Y_RIGHT, {1076, 360}},
    };
    for (const Case& c : cases) {
        eng::Node* n = nodeAt(900, 600);
        tools->autoLayoutNode(n, c.code, 0);
        EXPECT_EQ(n->getPosition(), c.expected) << "code " << c.code;
    }
    eng::Node* n = nodeAt(1, 1);
    // Starts far from the middle to show that the centre does not depend on the old position.
    tools->layoutCenter(n);
    EXPECT_EQ(n->getPosition(), eng::Vec2(568, 360));
}

TEST_F(LayoutCodesTest, ScaleCodesUseTheStartUpFactors) {
    GAME_SCALE_X = 1.5f;
    GAME_SCALE_Y = 1.25f;
    eng::Node* n = nodeAt(100, 40);
    n->setScale(2, 4);
    n->setContentSize(eng::Size(10, 20));
    // Multiplies the scale the node already has: 2 x 1.5 = 3 and 4 x 1.25 = 5. The factors pile
    // up, so each further call scales again, to 4.5 and 6.25 below.
    tools->autoLayoutNode(n, LAYOUT_SCALE, 0);
    EXPECT_FLOAT_EQ(n->getScaleX(), 3);
    EXPECT_FLOAT_EQ(n->getScaleY(), 5);
    tools->layoutScaleX(n);
    tools->layoutScaleY(n);
    EXPECT_FLOAT_EQ(n->getScaleX(), 4.5f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 6.25f);
    // Scales position and content size but not the node's scale: (100, 40) becomes (150, 50) and
    // 10 x 20 becomes 15 x 25.
    tools->nodeReLayout(n);
    EXPECT_EQ(n->getPosition(), eng::Vec2(150, 50));
    EXPECT_EQ(n->getContentSize(), eng::Size(15, 25));
    tools->autoLayoutNode(n, LAYOUT_POSITION, LAYOUT_SIZE, 0);
    EXPECT_EQ(n->getPosition(), eng::Vec2(225, 62.5f));
    EXPECT_EQ(n->getContentSize(), eng::Size(22.5f, 31.25f));
    tools->layoutScale(n);
    // 4.5 x 1.5: the position and size codes in between left the scale untouched.
    EXPECT_FLOAT_EQ(n->getScaleX(), 6.75f);
}

TEST_F(LayoutCodesTest, WorldRectAndPoint) {
    eng::Node* parent = eng::Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    eng::Node* child = eng::Node::create();
    child->setContentSize(eng::Size(10, 20));
    child->setPosition(5, 5);
    parent->addChild(child);
    // The parent's scale applies to the child's offset: 100 + 2 x 5 = 110 and 50 + 2 x 5 = 60. The
    // rectangle below also has its size doubled, from 10 x 20 to 20 x 40.
    EXPECT_EQ(tools->toWorldPoint(child), eng::Vec2(110, 60));
    EXPECT_EQ(tools->toWorldRect(child), eng::Rect(110, 60, 20, 40));
    EXPECT_EQ(tools->toWorldRect(nullptr), eng::Rect::ZERO);
    EXPECT_EQ(tools->toWorldPoint(parent), eng::Vec2(100, 50));  // a root: its own position
    EXPECT_EQ(tools->toWorldPoint(nullptr), eng::Vec2::ZERO);
}

TEST_F(LayoutCodesTest, ZOrderOfANamedDescendant) {
    eng::Node* root = eng::Node::create();
    eng::Node* panel = eng::Node::create();
    eng::Node* deep = eng::Node::create();
    deep->setName("Img_Bg");
    panel->addChild(deep);
    root->addChild(panel);
    // The named node is a grandchild of the root, so the search has to go below the direct
    // children.
    tools->setWidgetZOrder(root, "Img_Bg", 7);
    EXPECT_EQ(deep->getLocalZOrder(), 7);
    // An unknown name and a null root are ignored; the order must stay 7, not become 9.
    tools->setWidgetZOrder(root, "Missing", 9);
    tools->setWidgetZOrder(nullptr, "Img_Bg", 9);
    EXPECT_EQ(deep->getLocalZOrder(), 7);
}

TEST(GToolsTest, TimeTexts) {
    GTools* tools = GTools::getInstance();
    // Seconds are padded to two digits, minutes are not. Hours are dropped: 3605 is 60 minutes and
    // 5 seconds and reads "0:05", 3660 reads "1:00".
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{0, "0:00"},  {5, "0:05"},  {9, "0:09"},    {10, "0:10"},   {59, "0:59"},
                 {65, "1:05"}, {75, "1:15"}, {600, "10:00"}, {3605, "0:05"}, {3660, "1:00"}};
    for (const Case& c : cases) EXPECT_EQ(tools->intToTime(c.seconds), c.text) << c.seconds;

    // Sets the engine clock to a time with a fraction; currentMachineTime drops the .75.
    eng::Clock::setNow(1700000123.75);
    EXPECT_EQ(tools->currentMachineTime(), 1700000123);
    std::string hm = tools->currentTime();
    // Only the form is checked, five characters with a slash in the middle, not the digits.
    ASSERT_EQ(hm.size(), 5u);
    EXPECT_EQ(hm[2], '/');
}

TEST(GToolsTest, SplitAndPieces) {
    GTools* tools = GTools::getInstance();
    // Empty pieces are kept. An empty text gives one empty piece, and an empty separator gives the
    // whole text as one piece.
    EXPECT_EQ(tools->split("a,,b", ","), std::vector<std::string>({"a", "", "b"}));
    EXPECT_EQ(tools->split("", ","), std::vector<std::string>({""}));
    EXPECT_EQ(tools->split("x", ""), std::vector<std::string>({"x"}));
    EXPECT_EQ(tools->getStrInPatternString("a,b,c", ",", 1), "b");
    // Pieces count from 0, so 3 is just past the end; that and a negative index give an empty
    // text.
    EXPECT_EQ(tools->getStrInPatternString("a,b,c", ",", 3), "");
    EXPECT_EQ(tools->getStrInPatternString("a,b,c", ",", -1), "");
}

TEST(GToolsTest, IntegerLists) {
    GTools* tools = GTools::getInstance();
    EXPECT_EQ(tools->findValueInList({}, 3), -1);
    // The first match counts: the value 3 is at 1 and again at 2.
    EXPECT_EQ(tools->findValueInList({4, 3, 3}, 3), 1);
    std::vector<int> five{10, 20, 30, 40, 50};
    // The count must be smaller than the list: asking for all 5 gives nothing, as do a count of 0
    // and an empty list.
    EXPECT_TRUE(tools->randomIndexFromList(five, 5).empty());
    EXPECT_TRUE(tools->randomIndexFromList(five, 0).empty());
    EXPECT_TRUE(tools->randomIndexFromList({}, 1).empty());
    // The pick is random, so it is repeated. The set shows that the three are distinct, and the
    // range 0 to 4 that they are indexes, not the values 10 to 50.
    for (int round = 0; round < 20; ++round) {
        std::vector<int> picked = tools->randomIndexFromList(five, 3);
        ASSERT_EQ(picked.size(), 3u);
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
        for (int i : picked) {
            EXPECT_GE(i, 0);
            EXPECT_LT(i, 5);
        }
    }
    EXPECT_TRUE(tools->canShowRandomPopAd());
    eng::Clock::setNow(1234.5);
    tools->endRandomPopAd();
    // The time is kept in whole seconds, so 1234.5 is read back as 1234.
    EXPECT_EQ(tools->getLastPopAdTime(), 1234);
    EXPECT_EQ(tools->getPopAdCounter(), 0);
}

TEST(GToolsTest, PixelReadsStayInsideTheImage) {
    // 2 x 2 RGBA, rows in data order.
    const uint8_t rgba[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    eng::Image image;
    ASSERT_TRUE(image.initWithRawRGBA(rgba, 2, 2));
    GTools* tools = GTools::getInstance();
    // Points count from 1 and lose their fraction: (2.5, 2.5) is the second column of the second
    // row, bytes 12 to 15 of the data, which hold 13 to 16. Zero and negative points clamp to the
    // first pixel, while points past the far edges or not a number give all zeros. No two pixels
    // are alike, so swapped rows and columns would show.
    struct Case {
        eng::Vec2 point;
        eng::Color4B colour;
    } cases[] = {
        {{0, 0}, {1, 2, 3, 4}},  // column and row clamp at 0
        {{1.9f, 1.9f}, {1, 2, 3, 4}}, {{2, 1}, {5, 6, 7, 8}},
        {{1, 2}, {9, 10, 11, 12}},    {{2.5f, 2.5f}, {13, 14, 15, 16}},
        {{-40, -40}, {1, 2, 3, 4}},   {{3, 1}, {0, 0, 0, 0}},  // outside: nothing is read
        {{1, 3}, {0, 0, 0, 0}},       {{1e9f, 1e9f}, {0, 0, 0, 0}},
        {{NAN, 1}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools->getSpriteColor4BByPixel(&image, c.point), c.colour) << c.point.x << "," << c.point.y;
    EXPECT_EQ(tools->getSpriteColor4BByPixel(nullptr, {1, 1}), eng::Color4B(0, 0, 0, 0));
    // An image that was not filled has no pixels to read and gives all zeros, like a null one.
    eng::Image empty;
    EXPECT_EQ(tools->getSpriteColor4BByPixel(&empty, {1, 1}), eng::Color4B(0, 0, 0, 0));
}

TEST_F(LayoutCodesTest, FrameAnimationsFromLoadedFrames) {
    auto* frames = eng::SpriteFrameCache::getInstance();
    for (int i = 1; i <= 3; ++i) {
        char name[32];
        // Makes the names fsvc_run01.png to fsvc_run03.png, the two-digit form that addAnimation
        // looks up from the prefix.
        std::snprintf(name, sizeof name, "fsvc_run%02d.png", i);
        frames->addSpriteFrame(eng::SpriteFrame::create("fsvc_missing.png", eng::Rect(0, 0, 4, 4)), name);
    }
    // Frames 1 .. count - 1: count 3 takes two frames.
    ASSERT_TRUE(tools->addAnimation("fsvc_run", "fsvc_anim", 3));
    eng::Animation* anim = eng::AnimationCache::getInstance()->getAnimation("fsvc_anim");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(anim->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(anim->getLoops(), 1u);
    // Stops at the first missing frame.
    ASSERT_TRUE(tools->addAnimation("fsvc_run", "fsvc_anim_long", 10));
    // A count of 10 asks for frames 1 to 9, but only three are there.
    EXPECT_EQ(eng::AnimationCache::getInstance()->getAnimation("fsvc_anim_long")->getFrames().size(), 3u);
    // None found: nothing stored.
    EXPECT_FALSE(tools->addAnimation("fsvc_none", "fsvc_anim_none", 5));
    EXPECT_EQ(eng::AnimationCache::getInstance()->getAnimation("fsvc_anim_none"), nullptr);
    tools->removeAnimation("fsvc_anim");
    tools->removeAnimation("fsvc_anim_long");
    // Removing a name that was not added must do no harm.
    tools->removeAnimation("fsvc_never_added");
    EXPECT_EQ(eng::AnimationCache::getInstance()->getAnimation("fsvc_anim"), nullptr);
    // The frame cache is shared by the whole test program, so the frames are taken out again.
    for (int i = 1; i <= 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "fsvc_run%02d.png", i);
        frames->removeSpriteFrameByName(name);
    }
}

TEST_F(LayoutCodesTest, ScreenFlashFadesAndGoes) {
    setWindow(1136, 640);
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    // Runs one frame with the new scene before the flash is asked for; the flash must then be the
    // scene's only child.
    frames(1);
    tools->screenSplash();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* flash = dynamic_cast<eng::LayerColor*>(scene->getChildren()[0]);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getLocalZOrder(), 100);
    EXPECT_EQ(flash->getContentSize(), eng::Size(1136, 640));
    EXPECT_EQ(flash->getColor(), eng::Color3B::WHITE);
    frames(15);
    EXPECT_LT(flash->getOpacity(), 255);
    // 31 frames in all. The layer must have left the scene by itself, so flash is not used after
    // this.
    frames(16);  // past 0.5 s
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(LayoutCodesTest, AdRectanglesInScreenPixels) {
    setWindow(1280, 640);
    GAME_DESTINY_X = 1.5f;
    GAME_DESTINY_Y = 1.5f;
    // The window is 1920 x 960 in screen pixels, 1280 x 640 times 1.5, so 480 is half its height
    // and 960 half its width. The -1 entries are not scaled.
    struct Case {
        int type;
        GTools::AdRect r;
    } cases[] = {{0, {-1, 480, -1, 480}}, {1, {-1, 0, -1, 480}}, {2, {0, 0, 960, -1}}, {3, {960, 0, 960, -1}}};
    for (const Case& c : cases) {
        GTools::AdRect r;
        ASSERT_TRUE(GTools::nativeAdArea(c.type, &r));
        // Compared as lists, so a mismatch prints all four numbers.
        EXPECT_EQ(std::vector<int>({r.x, r.y, r.width, r.height}),
                  std::vector<int>({c.r.x, c.r.y, c.r.width, c.r.height}))
            << "type " << c.type;
    }
    // An unknown type returns false without writing, so null can be passed here.
    EXPECT_FALSE(GTools::nativeAdArea(4, nullptr));

    GTools::AdRect r = GTools::toScreenRect(eng::Rect(10.9f, 20, 100, 33.5f), false);
    // Scaled first, then cut to whole pixels: 10.9 x 1.5 = 16.35 gives 16 and 33.5 x 1.5 = 50.25
    // gives 50. Cutting first would give 15 and 49.
    EXPECT_EQ(std::vector<int>({r.x, r.y, r.width, r.height}), std::vector<int>({16, 30, 150, 50}));
    r = GTools::toScreenRect(eng::Rect(10, 20, 100, 30), true);
    // With the second argument true, x is -1 in place of the scaled 15.
    EXPECT_EQ(r.x, -1);

    // The native ads never reach the activity; the optional ad does, converted.
    tools->showNativeAd(0, true);
    tools->showNativeWithRect(eng::Rect(0, 0, 10, 10), false);
    EXPECT_TRUE(activity.calls().empty());
    tools->showOptAdWithRect(eng::Rect(10, 20, 100, 30));
    auto calls = activity.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "showOptAD");
    // The JNI form of a method that takes four ints and returns nothing.
    EXPECT_EQ(calls[0].signature, "(IIII)V");
    ASSERT_EQ(calls[0].args.size(), 4u);
    // The rectangle (10, 20, 100, 30) times 1.5, in the order x, y, width, height.
    EXPECT_EQ(calls[0].args[0].i, 15);
    EXPECT_EQ(calls[0].args[1].i, 30);
    EXPECT_EQ(calls[0].args[2].i, 150);
    EXPECT_EQ(calls[0].args[3].i, 45);
}

}  // namespace
