/*
 * Checks sizes, insets, percentages, ownership and life cycle for three node kinds: a nine-slice
 * sprite, a progress timer and a node that clips by a stencil. The sprite and timer tests build
 * nodes from small images and read values back; no pixels are compared. The clipping tests add
 * their nodes to a running scene, where a recording stencil appends each life-cycle event to a
 * journal held by the fixture. Nodes leave create() autoreleased and drain() drops that reference,
 * so where a drain() stands decides who still owns a node.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Layer.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "support/SpritesFixture.h"

using eng::ClippingNode;
using eng::ProgressTimer;
using eng::Rect;
using eng::Scale9Sprite;
using eng::Size;
using eng::Sprite;
using eng::Vec2;
using spritetest::SpritesTest;

// ---- Scale9Sprite ----

class Scale9SpriteTest : public SpritesTest {};

TEST_F(Scale9SpriteTest, ContentSizeIsIndependentOfTheImage) {
    // The rope of the fishing game: whole 8 x 8 image, caps (1, 0, 6, 2), stretched to 100 x 2.
    Scale9Sprite* rope = Scale9Sprite::create("atlas/icons_sheet.png", Rect(0, 0, 8, 8), Rect(1, 0, 6, 2));
    EXPECT_EQ(rope->getContentSize(), Size(8, 8));  // the image's size until one is chosen
    EXPECT_EQ(rope->getOriginalSize(), Size(8, 8));
    EXPECT_EQ(rope->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    rope->setContentSize(Size(100, 2));
    EXPECT_EQ(rope->getContentSize(), Size(100, 2));
    // Content size and preferred size are one value: setting either shows in the other, here and
    // again with 5 x 6 below.
    EXPECT_EQ(rope->getPreferredSize(), Size(100, 2));
    // Caps are measured in the image, so stretching the node leaves them alone.
    EXPECT_EQ(rope->getCapInsets(), Rect(1, 0, 6, 2));

    // A new image keeps the chosen size.
    rope->setTexture("red_3x2.png");
    EXPECT_EQ(rope->getContentSize(), Size(100, 2));
    // Only the original size follows the new image.
    EXPECT_EQ(rope->getOriginalSize(), Size(3, 2));
    rope->setPreferredSize(Size(5, 6));
    EXPECT_EQ(rope->getContentSize(), Size(5, 6));

    // The rope's texture drawn without smoothing.
    rope->getTexture()->setAliasTexParameters();
    EXPECT_FALSE(rope->getTexture()->isAntialiased());

    // Other ways in.
    EXPECT_EQ(Scale9Sprite::create("colour_7x5.jpg")->getContentSize(), Size(7, 5));
    // Argument order changes the meaning: a rectangle before the file name gives the caps, while
    // one after it picks the part of the image to use.
    EXPECT_EQ(Scale9Sprite::create(Rect(2, 2, 3, 1), "colour_7x5.jpg")->getCapInsets(), Rect(2, 2, 3, 1));
    // The frames must be in the cache before a sprite can be made from a frame name.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas/icons.plist");
    Scale9Sprite* fromFrame = Scale9Sprite::createWithSpriteFrameName("rotated.png", Rect(1, 1, 1, 1));
    EXPECT_EQ(fromFrame->getContentSize(), Size(6, 5));
    EXPECT_TRUE(fromFrame->isTextureRectRotated());
}

TEST_F(Scale9SpriteTest, SlicesDefaultToThirdsAndClampIntoTheRect) {
    Scale9Sprite* s = Scale9Sprite::create("atlas/icons_sheet.png", Rect(0, 0, 6, 3));
    // No caps were given, so each side is split in three: 6 / 3 = 2 across and 3 / 3 = 1 down.
    Scale9Sprite::Slices z = s->getSlices();
    EXPECT_FLOAT_EQ(z.left, 2);
    EXPECT_FLOAT_EQ(z.centreW, 2);
    EXPECT_FLOAT_EQ(z.right, 2);
    EXPECT_FLOAT_EQ(z.top, 1);
    EXPECT_FLOAT_EQ(z.bottom, 1);

    s->setCapInsets(Rect(1, 0, 20, 2));  // wider than the rect
    // The caps are cut to the 6 x 3 rect. Across, a left of 1 leaves 5 of the 20 asked for and
    // nothing on the right; down, 0 + 2 fits and leaves 3 - 2 = 1 at the bottom.
    Scale9Sprite::Slices c = s->getSlices();
    EXPECT_FLOAT_EQ(c.left, 1);
    EXPECT_FLOAT_EQ(c.centreW, 5);
    EXPECT_FLOAT_EQ(c.right, 0);
    EXPECT_FLOAT_EQ(c.top, 0);
    EXPECT_FLOAT_EQ(c.centreH, 2);
    EXPECT_FLOAT_EQ(c.bottom, 1);

    s->setCapInsets(Rect(1, 1, 2, 1));
    // An inset moves its own edge only: the left stays at 1 and the centre grows from 2 to 6 - 1 -
    // 2 = 3.
    s->setInsetRight(2);
    EXPECT_EQ(s->getCapInsets(), Rect(1, 1, 3, 1));
    EXPECT_FLOAT_EQ(s->getInsetLeft(), 1);
    EXPECT_FLOAT_EQ(s->getInsetRight(), 2);
    // The bottom inset was 3 - 1 - 1 = 1; taking it to 0 must not shift the top.
    s->setInsetBottom(0);
    EXPECT_FLOAT_EQ(s->getInsetBottom(), 0);
    EXPECT_FLOAT_EQ(s->getInsetTop(), 1);
}

TEST_F(Scale9SpriteTest, MissingImageStillGivesAUsableNode) {
    // Has to exist before create() runs to catch what the failed load logs.
    eng::ScopedLogCapture log;
    Scale9Sprite* s = Scale9Sprite::create("ui/missing_board.png", Rect::ZERO, Rect(4, 4, 2, 2));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size::ZERO);
    // A size can be chosen without an image, so layout code can go on after a failed load.
    s->setContentSize(Size(50, 20));
    EXPECT_EQ(s->getContentSize(), Size(50, 20));
    EXPECT_TRUE(log.contains("ui/missing_board.png"));
    EXPECT_NE(Scale9Sprite::createWithSpriteFrameName("nope.png"), nullptr);
}

// ---- ProgressTimer ----

class ProgressTimerTest : public SpritesTest {};

TEST_F(ProgressTimerTest, PercentageIsClamped) {
    ProgressTimer* p = ProgressTimer::create(Sprite::create("red_3x2.png"));
    EXPECT_EQ(p->getPercentage(), 0);
    // NaN compares false with every number, so a clamp made of plain comparisons can let it
    // through; the table wants 0 for it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in, out;
    } cases[] = {{50, 50}, {-10, 0}, {100, 100}, {140, 100}, {0.25f, 0.25f}, {nan, 0}, {inf, 100}, {-inf, 0}};
    // One timer runs through the cases in order, so an expected 0 is never a leftover: -10 follows
    // 50, NaN follows 0.25 and -inf follows 100.
    for (const Case& c : cases) {
        p->setPercentage(c.in);
        EXPECT_EQ(p->getPercentage(), c.out) << c.in;
    }
}

TEST_F(ProgressTimerTest, BarFromTheLeftFollowsMidpointAndRate) {
    Sprite* bar = Sprite::create("atlas/icons_sheet.png");  // 8 x 8
    ProgressTimer* p = ProgressTimer::create(bar);
    EXPECT_EQ(p->getContentSize(), Size(8, 8));
    EXPECT_EQ(p->getSprite(), bar);
    EXPECT_EQ(p->getType(), ProgressTimer::Type::RADIAL);
    p->setType(ProgressTimer::Type::BAR);
    p->setMidpoint(Vec2(0, 1));
    // Rate 1 in x lets the width follow the percentage and rate 0 in y keeps the full height. At
    // 25 percent the bar is 8 x 0.25 = 2 wide, growing from the midpoint's x of 0.
    p->setBarChangeRate(Vec2(1, 0));
    struct Case {
        float percent;
        Rect shown;
    } cases[] = {{0, Rect(0, 0, 0, 8)}, {25, Rect(0, 0, 2, 8)}, {100, Rect(0, 0, 8, 8)}};
    for (const Case& c : cases) {
        p->setPercentage(c.percent);
        EXPECT_EQ(p->getBarRect(), c.shown) << c.percent;
    }
    // From the centre on both axes.
    p->setMidpoint(Vec2(0.5f, 0.5f));
    p->setBarChangeRate(Vec2(1, 1));
    // Half of 8 is 4 on each axis; centred on (4, 4), the rect starts at 4 - 2 = 2.
    p->setPercentage(50);
    EXPECT_EQ(p->getBarRect(), Rect(2, 2, 4, 4));
    // Out-of-range midpoint and rate are clamped.
    p->setMidpoint(Vec2(-3, 7));
    p->setBarChangeRate(Vec2(2, -1));
    // Each component is held to 0..1 by itself: (-3, 7) gives (0, 1) and (2, -1) gives (1, 0).
    EXPECT_EQ(p->getMidpoint(), Vec2(0, 1));
    EXPECT_EQ(p->getBarChangeRate(), Vec2(1, 0));
    p->setReverseDirection(true);
    EXPECT_TRUE(p->isReverseDirection());
}

TEST_F(ProgressTimerTest, OwnsItsSpriteAndPassesColourAndOpacity) {
    Sprite* s = Sprite::create("red_3x2.png");
    ProgressTimer* p = ProgressTimer::create(s);
    // The timer has no parent, so without this reference the drain below would destroy it and its
    // sprite.
    p->retain();
    drain();
    EXPECT_EQ(s->getReferenceCount(), 1u);  // the timer's reference
    EXPECT_EQ(p->getChildrenCount(), 0u);   // not a child
    // The sprite is no child, so colour and opacity reach it only because the timer hands them on.
    p->setOpacity(100);
    p->setColor(eng::Color3B::RED);
    EXPECT_EQ(s->getOpacity(), 100);
    EXPECT_EQ(s->getColor(), eng::Color3B::RED);
    // The timer held the last reference to the old sprite; s must not be used from here on.
    p->setSprite(Sprite::create("colour_7x5.jpg"));
    EXPECT_EQ(p->getContentSize(), Size(7, 5));
    p->release();

    eng::ScopedLogCapture log;
    // A null sprite still gives a node, of size zero and with an empty bar at 30 percent, and the
    // mistake is logged as an error.
    ProgressTimer* empty = ProgressTimer::create(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    empty->setPercentage(30);
    EXPECT_EQ(empty->getBarRect().size.width, 0);
    EXPECT_GE(log.errors(), 1u);
}

// ---- ClippingNode ----

class ClippingNodeTest : public SpritesTest {
protected:
    void SetUp() override {
        SpritesTest::SetUp();
        // The window has its size before a test body starts its scene.
        engtest::useWindow(960, 640);
    }
    static void frames(int n) { engtest::stepFrames(n); }
    static eng::Scene* runScene() { return engtest::runNewScene(); }
    // Journals outlive the scene, which the fixture's teardown destroys.
    std::vector<std::string> j, a, b;
};

// Records its life cycle.
class Stencil : public eng::Node {
public:
    static Stencil* create(std::vector<std::string>* journal) {
        auto* s = new Stencil();
        s->_journal = journal;
        s->autorelease();
        return s;
    }
    void onEnter() override {
        eng::Node::onEnter();
        _journal->push_back("enter");
    }
    // Recorded ahead of the base call, the reverse of onEnter(), so the entry precedes whatever
    // the base exit sets off.
    void onExit() override {
        _journal->push_back("exit");
        eng::Node::onExit();
    }
    void cleanup() override {
        _journal->push_back("cleanup");
        eng::Node::cleanup();
    }
    // Tells a stencil that was destroyed from one that was merely taken out.
    ~Stencil() override { _journal->push_back("dtor"); }

private:
    // Borrowed, not owned. The destructor writes through it unchecked, so it must be set and must
    // outlive the stencil.
    std::vector<std::string>* _journal = nullptr;
};

TEST_F(ClippingNodeTest, StencilIsRetainedNotAChildAndEntersAndExitsWithTheNode) {
    eng::Scene* scene = runScene();
    Stencil* stencil = Stencil::create(&j);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    clip->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 0)));
    EXPECT_EQ(clip->getStencil(), stencil);
    // The one child is the layer; the stencil is not counted.
    EXPECT_EQ(clip->getChildrenCount(), 1u);
    EXPECT_EQ(stencil->getParent(), nullptr);
    EXPECT_TRUE(clip->isInverted());
    EXPECT_EQ(clip->getAlphaThreshold(), 0);

    scene->addChild(clip);
    // The stencil has no parent, so it is the clipping node that passes the enter on to it.
    EXPECT_TRUE(stencil->isRunning());
    drain();                   // from here the scene alone holds the clipping node, and it the stencil
    clip->removeFromParent();  // with cleanup; both are gone after this
    EXPECT_EQ(j, (std::vector<std::string>{"enter", "exit", "cleanup", "dtor"}));
}

TEST_F(ClippingNodeTest, ReplacingTheStencilWhileRunning) {
    eng::Scene* scene = runScene();
    ClippingNode* clip = ClippingNode::create(Stencil::create(&a));
    scene->addChild(clip);
    // Leaves the clipping node as the only owner of the first stencil, so replacing it destroys it
    // at once.
    drain();
    clip->setStencil(Stencil::create(&b));
    // A replaced stencil exits and is released without a cleanup, unlike one that goes with its
    // node.
    EXPECT_EQ(a, (std::vector<std::string>{"enter", "exit", "dtor"}));
    EXPECT_EQ(b, (std::vector<std::string>{"enter"}));
    EXPECT_TRUE(clip->getStencil()->isRunning());
    clip->setStencil(nullptr);
    // No "dtor" yet: this stencil was made after the last drain, so the pool still holds it.
    EXPECT_EQ(b, (std::vector<std::string>{"enter", "exit"}));
    drain();
    EXPECT_EQ(b.back(), "dtor");
}

TEST_F(ClippingNodeTest, AStencilRunningElsewhereKeepsItsOwnLifeCycle) {
    eng::Scene* scene = runScene();
    Stencil* shared = Stencil::create(&j);
    // Added to the scene first, so the stencil is already running when the clipping node arrives.
    scene->addChild(shared);
    ClippingNode* clip = ClippingNode::create(shared);
    scene->addChild(clip);
    clip->removeFromParent();
    EXPECT_TRUE(shared->isRunning());
    // One enter in all: the clipping node neither entered the running stencil again nor made it
    // exit when it left.
    EXPECT_EQ(j, (std::vector<std::string>{"enter"}));
}

TEST_F(ClippingNodeTest, AlphaThresholdIsClamped) {
    ClippingNode* clip = ClippingNode::create();
    EXPECT_EQ(clip->getStencil(), nullptr);
    EXPECT_EQ(clip->getAlphaThreshold(), 1);
    clip->setAlphaThreshold(-1);
    // The threshold is held to 0..1, so -1 becomes 0 and 3 becomes 1, while 0.5 passes unchanged.
    EXPECT_EQ(clip->getAlphaThreshold(), 0);
    clip->setAlphaThreshold(3);
    EXPECT_EQ(clip->getAlphaThreshold(), 1);
    clip->setAlphaThreshold(0.5f);
    EXPECT_EQ(clip->getAlphaThreshold(), 0.5f);
}
