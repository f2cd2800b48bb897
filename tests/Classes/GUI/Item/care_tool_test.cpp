// The care tool, driven by injected touches and frames over a small screen: set-up, drag,
// hit test of live targets, the three trigger styles, the return home, sounds and hooks; and the
// sample tools that wait on their target.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Core/services_fixture.h"
#include "Classes/Entity/DataTestSupport.h"
#include "Core/GTools.h"
#include "Core/NodeUserData.h"
#include "Core/SoundList.h"
#include "Core/SoundManage.h"
#include "Entity/AniList.h"
#include "Entity/Item.h"
#include "Entity/ItemList.h"
#include "GUI/CTouchManager.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Item/ItemWidget.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace {

const char* const kPickSound = "sound/tool_pick.ogg";
const char* const kTriggerSound = "sound/tool_trigger.ogg";
const char* const kReleaseSound = "sound/tool_release.ogg";
const char* const kArriveSound = "sound/tool_arrive.ogg";

enum ToolId { RUB = 1, FLY_LOOPING = 2, GESTURE = 3, TAP = 4, TAP_IMAGE = 5, RUB_ANIMATED = 6, BLOCK = 7, NO_ANI = 8 };

eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }

int plays(const std::string& file) {
    int n = 0;
    for (const auto& e : audio()->history()) n += (e.what == "playEffect" && e.file == file) ? 1 : 0;
    return n;
}

bool looping(const std::string& file) {
    for (const auto& e : audio()->playingEffectDetails()) {
        if (e.file == file && e.loop) return true;
    }
    return false;
}

void dropSingletons() {
    datatest::dropDataSingletons();
    AniList::destroyInstance();
    SoundManage::destroyInstance();
    SoundList::destroyInstance();
    eng::LayoutReader::purgeCache();
}

class CareToolTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        useAssets(STABLEMATE_FIXTURES_DIR "/gui/touch");
        dropSingletons();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        panel = eng::ui::Layout::create();
        panel->setContentSize(eng::Size(860, 590));
        panel->setPosition(eng::Vec2(100, 50));  // the tools' parent space is offset from the world
        scene->addChild(panel);
        frames(1);
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        dropSingletons();
        ServicesTest::TearDown();
    }

    // An 80 x 80 placeholder centred at the world point.
    eng::ui::ImageView* placeholder(const eng::Vec2& world, const std::string& image = "") {
        auto* ph = image.empty() ? eng::ui::ImageView::create() : eng::ui::ImageView::create(image);
        ph->ignoreContentAdaptWithSize(false);
        ph->setContentSize(eng::Size(80, 80));
        ph->setName("Img_Icon");
        ph->setPosition(panel->convertToNodeSpace(world));
        panel->addChild(ph);
        return ph;
    }
    // A target of the size with its anchor placed at the world point.
    eng::ui::Widget* target(const eng::Vec2& world, int tag, eng::Size size = eng::Size(100, 100),
                            eng::Vec2 anchor = eng::Vec2::ANCHOR_MIDDLE) {
        auto* t = eng::ui::Widget::create();
        t->setContentSize(size);
        t->setAnchorPoint(anchor);
        t->setPosition(panel->convertToNodeSpace(world));
        t->setTag(tag);
        panel->addChild(t);
        return t;
    }
    // A tool as a screen sets it up: enabled, targets, every hook recording its name.
    ItemWidget* tool(eng::ui::ImageView* ph, int id, std::vector<eng::ui::Widget*> targets = {},
                     const std::string& normal = "", const std::string& touch = "") {
        ItemWidget* t = ItemFactory::getInstance()->create(ph, E_GAME_ITEM_TYPE_NORMAL, id, normal, touch);
        if (!t) return nullptr;
        t->setEnabled(true);
        t->_targetWidgets = std::move(targets);
        auto rec = [this](const char* name) {
            return [this, name](ItemWidget* w) {
                events.push_back(name);
                collided.push_back(w->getCollideTarget());
            };
        };
        t->onItemTouchCallback = rec("touch");
        t->onTriggerStartCallback = rec("start");
        t->onItemTriggerCallback = rec("trigger");
        t->onFinishTriggerAnimationCallback = rec("finish");
        t->onItemReleaseCallback = rec("release");
        t->onItemHitCallback = rec("hit");
        t->onItemHitBeganCallback = rec("hitBegan");
        t->onItemHitEndCallback = rec("hitEnd");
        t->onItemClickCallback = rec("click");
        return t;
    }

    static eng::EventDispatcher* input() { return eng::Director::getInstance()->getEventDispatcher(); }
    static void press(const eng::Vec2& p) { input()->dispatchTouchBeganAt(0, p); }
    static void move(const eng::Vec2& p) { input()->dispatchTouchMovedAt(0, p); }
    static void release(const eng::Vec2& p) { input()->dispatchTouchEndedAt(0, p); }
    static void tapAt(const eng::Vec2& p, int held = 3) {
        input()->dispatchTouchBeganAt(5, p);
        frames(held);
        input()->dispatchTouchEndedAt(5, p);
    }
    // A drawn path of 16 frames that matches no template (left, then right again).
    static void scribble(const eng::Vec2& from) {
        input()->dispatchTouchBeganAt(5, from);
        for (int i = 1; i <= 16; ++i) {
            const float dx = i <= 8 ? -20.f * i : -20.f * (16 - i);
            input()->dispatchTouchMovedAt(5, from + eng::Vec2(dx, 0));
            frames(1);
        }
        input()->dispatchTouchEndedAt(5, from);
    }
    static eng::Vec2 world(eng::Node* n) { return GTools::getInstance()->toWorldPoint(n); }
    static bool near(const eng::Vec2& a, const eng::Vec2& b) { return a.distance(b) < 0.01f; }
    int count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    eng::Scene* scene = nullptr;
    eng::ui::Layout* panel = nullptr;
    std::vector<std::string> events;
    std::vector<eng::ui::Widget*> collided;
    const eng::Vec2 home{300, 150};
};

}  // namespace

// ---- set-up ----

TEST_F(CareToolTest, SetUpTurnsThePlaceholderIntoATransparentHandle) {
    auto* ph = placeholder(home);
    ph->setScale(0.9f);
    ItemWidget* t = tool(ph, RUB);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getParent(), ph);
    EXPECT_EQ(ph->getOpacity(), 0);
    EXPECT_FALSE(ph->isCascadeColorEnabled());
    EXPECT_TRUE(ph->isTouchEnabled());
    EXPECT_TRUE(t->isEnabled());
    EXPECT_EQ(t->getContentSize(), eng::Size(80, 80));
    EXPECT_EQ(t->getAnchorPoint(), eng::Vec2::ZERO);
    EXPECT_EQ(t->getPosition(), eng::Vec2::ZERO);
    EXPECT_EQ(t->getDefaultPosition(), ph->getPosition());
    EXPECT_FLOAT_EQ(t->getDefaultScale(), 1.0f);
    EXPECT_FLOAT_EQ(t->getTouchScale(), 1.2f);
    EXPECT_FLOAT_EQ(ph->getScale(), 0.9f);  // the rest scale waits for the first return

    eng::Node* render = t->getRender();
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->getParent(), t);
    EXPECT_TRUE(render->isVisible());
    EXPECT_EQ(render->getDisplayedOpacity(), 255);  // the transparency stops at the tool
    EXPECT_EQ(render->getAnchorPoint(), eng::Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(render->getPosition(), eng::Vec2(40, 40));
    EXPECT_FALSE(static_cast<eng::ui::Widget*>(render)->isTouchEnabled());
    EXPECT_EQ(t->getTouchLayer(), nullptr);
    EXPECT_EQ(t->getTimeline(), nullptr);
}

TEST_F(CareToolTest, PictureIsTheRecordImageThenTheNormalImageThenACopy) {
    struct Case {
        const char* name;
        int id;
        std::string normal;
        std::string expected;
    };
    const Case cases[] = {
        {"record image first", TAP_IMAGE, "imgs/normal.png", "imgs/record_tool.png"},
        {"normal image", RUB, "imgs/normal.png", "imgs/normal.png"},
        {"copy of the placeholder", RUB, "", "imgs/placeholder.png"},
    };
    float x = 200;
    for (const Case& c : cases) {
        auto* ph = placeholder(eng::Vec2(x += 100, 400), "imgs/placeholder.png");
        ItemWidget* t = tool(ph, c.id, {}, c.normal);
        ASSERT_NE(t, nullptr) << c.name;
        auto* image = dynamic_cast<eng::ui::ImageView*>(t->getRender());
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->getRenderFile(), c.expected) << c.name;
        EXPECT_EQ(image->getOpacity(), 255) << c.name;
        EXPECT_TRUE(image->getChildren().empty()) << c.name;  // the copy holds no tool
    }
}

TEST_F(CareToolTest, FactoryRefusesOtherTypesAndUnknownItems) {
    auto* ph = placeholder(home);
    {
        eng::ScopedLogCapture log;
        EXPECT_EQ(ItemFactory::getInstance()->create(ph, static_cast<EGameItemType>(1), RUB, "", ""), nullptr);
        EXPECT_TRUE(log.contains("Classes/GUI/Item/ItemFactory function:create line:43"));
    }
    {
        eng::ScopedLogCapture log;
        EXPECT_EQ(ItemFactory::getInstance()->create(ph, E_GAME_ITEM_TYPE_NORMAL, 77, "", ""), nullptr);
        EXPECT_TRUE(log.contains("no Item record 77"));
    }
    EXPECT_EQ(ph->getOpacity(), 255);
    EXPECT_TRUE(ph->getChildren().empty());
    EXPECT_FALSE(ph->isTouchEnabled());

    // Without a placeholder the tool only reads its record.
    ItemWidget* loose = ItemFactory::getInstance()->create(nullptr, E_GAME_ITEM_TYPE_NORMAL, RUB, "", "");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getRender(), nullptr);
    loose->setEnabled(true);
    EXPECT_FALSE(loose->isEnabled());
    loose->restoreItem();
    loose->reset();
}

TEST_F(CareToolTest, AnimatedToolPlaysItsStandWithAHiddenHintAndAQuietTouchLayer) {
    auto* ph = placeholder(home);
    ItemWidget* t = tool(ph, GESTURE);
    ASSERT_NE(t, nullptr);
    eng::Timeline* tl = t->getTimeline();
    ASSERT_NE(tl, nullptr);
    EXPECT_EQ(tl->getTag(), ItemWidget::kTimelineTag);
    EXPECT_EQ(t->getRender()->getName(), "Ani_Tool");
    EXPECT_EQ(t->getRender()->getPosition(), eng::Vec2(40, 40));
    frames(1);
    EXPECT_TRUE(tl->isPlaying());
    EXPECT_TRUE(tl->isLooping());
    EXPECT_EQ(tl->getStartFrame(), 0);  // "aniStand"
    ASSERT_NE(t->getTipsNode(), nullptr);
    EXPECT_EQ(t->getTipsNode()->getParent(), t->getRender());
    EXPECT_FALSE(t->getTipsNode()->isVisible());
    EXPECT_EQ(t->getTipsNode()->getPosition(), eng::Vec2(30, 40));  // at "Img_Dot_Tips"
    ASSERT_NE(t->getTouchLayer(), nullptr);
    EXPECT_EQ(t->getTouchLayer()->getParent(), t);
    EXPECT_FALSE(t->getTouchLayer()->isListening());

    // An animation id naming nothing leaves an image tool, logged.
    eng::ScopedLogCapture log;
    ItemWidget* fallback = tool(placeholder(eng::Vec2(600, 400)), NO_ANI);
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(log.contains("ArmatureID 999"));
    EXPECT_EQ(fallback->getTimeline(), nullptr);
    EXPECT_NE(dynamic_cast<eng::ui::ImageView*>(fallback->getRender()), nullptr);
}

// ---- rub ----

TEST_F(CareToolTest, RubTakesOneHitPerMovementAndFinishesAtZero) {
    auto* ph = placeholder(home);
    auto* spot = target(eng::Vec2(600, 400), 3);
    ItemWidget* t = tool(ph, RUB, {spot});
    press(home);
    EXPECT_EQ(events, std::vector<std::string>{"touch"});
    EXPECT_EQ(plays(kPickSound), 1);
    const eng::Vec2 over[] = {{600, 400}, {610, 400}, {620, 405}, {600, 390}};
    for (const auto& p : over) {
        move(p);
        EXPECT_TRUE(near(world(ph), p));  // the tool follows the finger throughout
    }
    EXPECT_EQ(events, (std::vector<std::string>{"touch", "trigger", "trigger", "finish", "trigger"}));
    EXPECT_EQ(spot->getTag(), 0);
    EXPECT_EQ(collided[1], spot);
    EXPECT_EQ(plays(kTriggerSound), 3);
    EXPECT_EQ(t->getCollideIndex(), -1);  // the fourth movement met nothing: tag 0 is not live
    EXPECT_EQ(t->getCollideTarget(), nullptr);
    release(eng::Vec2(600, 390));
    EXPECT_EQ(events.back(), "release");
    EXPECT_EQ(plays(kReleaseSound), 1);
}

TEST_F(CareToolTest, FirstOfOverlappingLiveTargetsIsMet) {
    auto* ph = placeholder(home);
    auto* first = target(eng::Vec2(600, 400), 1);
    auto* second = target(eng::Vec2(620, 400), 5);
    ItemWidget* t = tool(ph, RUB, {first, second});
    press(home);
    move(eng::Vec2(610, 400));
    EXPECT_EQ(collided.back(), first);
    EXPECT_EQ(first->getTag(), 0);
    move(eng::Vec2(612, 400));  // the first is done: the second is met now
    EXPECT_EQ(collided.back(), second);
    EXPECT_EQ(second->getTag(), 4);
    EXPECT_EQ(t->getCollideIndex(), 1);
}

TEST_F(CareToolTest, HitTestUsesBlockNodesAndPointsWhenTheRecordSaysSo) {
    auto* ph = placeholder(home);
    // Marked with "Panel_Block": only its "Img_Block" counts.
    auto* blocked = target(eng::Vec2(500, 400), 1, eng::Size(200, 200));
    auto* mark = eng::ui::Widget::create();
    mark->setName("Panel_Block");
    blocked->addChild(mark);
    auto* block = eng::ui::Widget::create();
    block->setName("Img_Block");
    block->setContentSize(eng::Size(20, 20));
    block->setAnchorPoint(eng::Vec2::ZERO);
    block->setPosition(eng::Vec2(150, 150));  // world (550, 450) to (570, 470)
    blocked->addChild(block);
    // Marked but without the block node: never met.
    auto* unmarked = target(eng::Vec2(200, 500), 1, eng::Size(100, 100));
    auto* mark2 = eng::ui::Widget::create();
    mark2->setName("Panel_Block");
    unmarked->addChild(mark2);
    // Not marked: the whole target.
    auto* plain = target(eng::Vec2(800, 200), 1, eng::Size(100, 100));
    ItemWidget* t = tool(ph, BLOCK, {blocked, unmarked, plain});

    struct Case {
        eng::Vec2 at;
        int index;
    };
    const Case cases[] = {
        {{500, 400}, -1},  // inside the marked target, outside its block
        {{560, 460}, 0},   // inside the block
        {{200, 500}, -1},  // the marked target without a block
        {{830, 230}, 2},   // the tool's point inside a plain target
        {{880, 200}, -1},  // the tool overlaps the plain target, its point does not: point test
    };
    press(home);
    for (const Case& c : cases) {
        move(c.at);
        EXPECT_EQ(t->getCollideIndex(), c.index) << c.at.x << "," << c.at.y;
    }
}

// ---- the return home ----

TEST_F(CareToolTest, ReleasedToolFliesHomeThenShrinksThenTakesItsRestZOrder) {
    auto* ph = placeholder(home);
    ItemWidget* t = tool(ph, RUB);
    t->_touchZOrder = 5;
    t->setDefaultZOrder(2);
    EXPECT_EQ(ph->getLocalZOrder(), 2);
    press(home);
    EXPECT_EQ(ph->getLocalZOrder(), 5);
    frames(20);
    EXPECT_FLOAT_EQ(ph->getScale(), 1.2f);  // grown to the touch scale in 0.3 s
    const eng::Vec2 away(600, 550);         // 500 from home
    move(away);
    release(away);
    EXPECT_TRUE(near(world(ph), away));
    frames(29);
    EXPECT_FALSE(near(world(ph), home));
    frames(1);  // 0.5 s at 1000 points per second
    EXPECT_TRUE(near(world(ph), home));
    EXPECT_FLOAT_EQ(ph->getScale(), 1.2f);
    frames(17);
    EXPECT_EQ(ph->getLocalZOrder(), 5);
    frames(1);  // then 0.3 s to the rest scale
    EXPECT_FLOAT_EQ(ph->getScale(), 1.0f);
    EXPECT_EQ(ph->getLocalZOrder(), 2);
    EXPECT_TRUE(ph->isVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"touch", "release"}));
}

TEST_F(CareToolTest, HideAfterRestoreParksTheToolOffScreen) {
    auto* ph = placeholder(home);
    ItemWidget* t = tool(ph, RUB);
    t->_hideAfterRestore = true;
    press(home);
    move(eng::Vec2(400, 150));
    release(eng::Vec2(400, 150));
    frames(60);
    EXPECT_FALSE(ph->isVisible());
    EXPECT_EQ(ph->getPosition(), eng::Vec2(-640, -640));
}

TEST_F(CareToolTest, NewPickUpDuringTheReturnStopsIt) {
    auto* ph = placeholder(home);
    tool(ph, RUB);
    press(home);
    move(eng::Vec2(600, 550));
    release(eng::Vec2(600, 550));
    frames(10);
    const eng::Vec2 caught = world(ph);
    press(caught);
    move(caught + eng::Vec2(10, 10));
    frames(60);
    EXPECT_TRUE(near(world(ph), caught + eng::Vec2(10, 10)));
    EXPECT_EQ(count("touch"), 2);
}

// ---- fly and hide ----

TEST_F(CareToolTest, FlyAndHideLandsOnTheCentreOrTheAnchorThenHides) {
    struct Case {
        const char* name;
        eng::Vec2 anchor;
        eng::Vec2 landing;  // world
    };
    const Case cases[] = {
        {"anchor (0,0): the centre", eng::Vec2::ZERO, eng::Vec2(650, 430)},
        {"anchor in the middle: the anchor", eng::Vec2::ANCHOR_MIDDLE, eng::Vec2(600, 400)},
    };
    for (const Case& c : cases) {
        events.clear();
        auto* ph = placeholder(home);
        auto* spot = target(eng::Vec2(600, 400), 2, eng::Size(100, 60), c.anchor);
        spot->setScale(0.5f);
        ItemWidget* t = tool(ph, FLY_LOOPING, {spot});
        press(home);
        move(eng::Vec2(600, 400));
        EXPECT_FALSE(t->isEnabled()) << c.name;  // the drag ends here
        EXPECT_EQ(count("trigger"), 0) << c.name;
        move(eng::Vec2(100, 100));  // no longer followed
        release(eng::Vec2(100, 100));
        EXPECT_EQ(count("release"), 0) << c.name;
        frames(50);
        EXPECT_TRUE(near(world(ph), c.landing)) << c.name;
        EXPECT_FLOAT_EQ(ph->getScale(), 0.5f) << c.name;
        EXPECT_EQ(count("trigger"), 1) << c.name;
        EXPECT_EQ(count("finish"), 1) << c.name;
        EXPECT_FALSE(ph->isVisible()) << c.name;
        EXPECT_EQ(spot->getTag(), 2) << c.name;  // a fly leaves the tag alone
        ph->removeFromParent();
        spot->removeFromParent();
    }
}

TEST_F(CareToolTest, FlyAndHideTimingAndItsLoopingSoundUntilTheNextReturnEnds) {
    auto* ph = placeholder(home);
    auto* spot = target(eng::Vec2(600, 150), 1);  // 300 from home: 0.3 s
    ItemWidget* t = tool(ph, FLY_LOOPING, {spot});
    press(home);
    EXPECT_TRUE(looping(kTriggerSound));
    move(eng::Vec2(600, 150));  // met at once: the fly starts from here
    release(eng::Vec2(600, 150));
    frames(1);
    EXPECT_EQ(count("trigger"), 1);  // already there
    EXPECT_TRUE(ph->isVisible());
    frames(10);
    EXPECT_TRUE(ph->isVisible());
    frames(1);  // 0.2 s after the trigger (the zero-length fly took no time of its frame)
    EXPECT_FALSE(ph->isVisible());
    EXPECT_EQ(count("finish"), 1);
    EXPECT_EQ(plays(kTriggerSound), 1);  // only the loop: no one-shot with SoundTriggerType 1
    frames(60);
    EXPECT_TRUE(looping(kTriggerSound));  // waiting hidden

    // The screen brings it back.
    t->restoreItem();
    ph->setVisible(true);
    frames(18);
    EXPECT_TRUE(near(world(ph), home));
    EXPECT_TRUE(looping(kTriggerSound));
    frames(18);
    EXPECT_FALSE(looping(kTriggerSound));
    EXPECT_FALSE(t->isEnabled());  // the return does not turn touch back on
    t->setEnabled(true);
    press(home);
    EXPECT_EQ(count("touch"), 2);
}

// ---- fly and wait for gestures or taps ----

TEST_F(CareToolTest, GestureToolHitsOnDrawnPathsAndIgnoresTaps) {
    auto* ph = placeholder(home);
    auto* spot = target(eng::Vec2(600, 400), 2);
    ItemWidget* t = tool(ph, GESTURE, {spot});
    eng::Timeline* tl = t->getTimeline();
    CTouchManager* layer = t->getTouchLayer();
    press(home);
    move(eng::Vec2(600, 400));
    EXPECT_EQ(events, (std::vector<std::string>{"touch", "start"}));
    EXPECT_FALSE(t->isEnabled());
    release(eng::Vec2(600, 400));  // touch is off: nothing
    frames(30);
    EXPECT_TRUE(near(world(ph), eng::Vec2(600, 400)));  // on the anchor, not centred
    EXPECT_TRUE(layer->isListening());
    EXPECT_TRUE(t->getTipsNode()->isVisible());
    EXPECT_EQ(plays(kArriveSound), 1);
    frames(10);  // "aniTrigger" is over
    EXPECT_FALSE(tl->isPlaying());

    tapAt(eng::Vec2(600, 400));
    tapAt(eng::Vec2(100, 600));
    frames(20);
    EXPECT_EQ(count("hitBegan"), 0);  // taps do nothing for a gesture tool

    scribble(eng::Vec2(700, 300));  // matches no template, still a gesture
    EXPECT_EQ(count("hitBegan"), 1);
    EXPECT_FALSE(t->getTipsNode()->isVisible());
    EXPECT_TRUE(tl->isPlaying());  // "aniHit"
    EXPECT_EQ(tl->getStartFrame(), 30);
    // A second path drawn during the hit ends while "aniTriggerStand" plays: ignored.
    scribble(eng::Vec2(700, 300));
    EXPECT_EQ(count("hitBegan"), 1);
    EXPECT_EQ(count("hit"), 1);  // one "OnHit" event
    EXPECT_EQ(count("hitEnd"), 1);
    EXPECT_EQ(spot->getTag(), 1);
    EXPECT_EQ(plays(kTriggerSound), 1);
    frames(10);
    EXPECT_TRUE(t->getTipsNode()->isVisible());  // hits left: waits again
    EXPECT_EQ(count("finish"), 0);

    scribble(eng::Vec2(700, 300));
    frames(12);
    EXPECT_EQ(spot->getTag(), 0);
    EXPECT_EQ(count("finish"), 1);
    EXPECT_FALSE(layer->isListening());
    EXPECT_FALSE(t->getTipsNode()->isVisible());
    EXPECT_EQ(plays(kReleaseSound), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"touch", "start", "hitBegan", "hit", "hitEnd", "hitBegan", "hit",
                                                "hitEnd", "finish"}));
    frames(60);
    EXPECT_TRUE(near(world(ph), home));
    EXPECT_FALSE(t->isEnabled());  // until the screen turns it on
    scribble(eng::Vec2(700, 300));
    EXPECT_EQ(count("hitBegan"), 2);
}

TEST_F(CareToolTest, TapToolHitsOnTapsAndIgnoresDrawnPaths) {
    auto* ph = placeholder(home);
    auto* spot = target(eng::Vec2(600, 400), 2);
    ItemWidget* t = tool(ph, TAP, {spot});
    press(home);
    move(eng::Vec2(600, 400));
    release(eng::Vec2(600, 400));
    frames(40);
    ASSERT_TRUE(t->getTouchLayer()->isListening());
    EXPECT_EQ(t->getTipsNode(), nullptr);  // no hint in the record

    scribble(eng::Vec2(300, 500));
    frames(20);
    EXPECT_EQ(count("hitBegan"), 0);

    tapAt(eng::Vec2(600, 400));  // on the tool: a single tap, 0.2 s late
    frames(11);
    EXPECT_EQ(count("hitBegan"), 0);
    frames(1);
    EXPECT_EQ(count("hitBegan"), 1);
    tapAt(eng::Vec2(100, 600));  // during "aniHit": ignored
    frames(30);
    EXPECT_EQ(count("hitBegan"), 1);
    EXPECT_EQ(spot->getTag(), 1);
    tapAt(eng::Vec2(100, 600));  // elsewhere: at once
    EXPECT_EQ(count("hitBegan"), 2);
    frames(12);
    EXPECT_EQ(count("finish"), 1);
}

// A tool without a hit animation lands its blow at once; a tap still waiting when the
// target is finished never lands a second one.
TEST_F(CareToolTest, ImageToolWaitingOnItsTargetHitsAtOnce) {
    auto* ph = placeholder(home);
    auto* spot = target(eng::Vec2(600, 400), 2);
    ItemWidget* t = tool(ph, TAP_IMAGE, {spot});
    ASSERT_NE(t->getTouchLayer(), nullptr);
    press(home);
    EXPECT_EQ(plays(kPickSound), 0);  // entry 1 is 0 in the record
    move(eng::Vec2(600, 400));
    frames(30);
    EXPECT_TRUE(t->getTouchLayer()->isListening());
    EXPECT_EQ(plays(kArriveSound), 1);

    tapAt(eng::Vec2(100, 600));
    EXPECT_EQ(events, (std::vector<std::string>{"touch", "start", "hitBegan", "hit", "hitEnd"}));
    EXPECT_EQ(spot->getTag(), 1);

    tapAt(eng::Vec2(600, 400));  // on the tool: waits 0.2 s
    tapAt(eng::Vec2(100, 600));  // elsewhere: the last hit, at once
    EXPECT_EQ(spot->getTag(), 0);
    EXPECT_EQ(count("finish"), 1);
    EXPECT_FALSE(t->getTouchLayer()->isListening());
    frames(60);
    EXPECT_EQ(count("hit"), 2);
    EXPECT_EQ(spot->getTag(), 0);
    EXPECT_TRUE(near(world(ph), home));
}

TEST_F(CareToolTest, TapOrGestureWhileTheToolArrivesDoesNothing) {
    auto* ph = placeholder(home);
    auto* spot = target(eng::Vec2(400, 150), 3);
    ItemWidget* t = tool(ph, TAP, {spot});
    press(home);
    move(eng::Vec2(400, 150));
    frames(2);
    ASSERT_TRUE(t->getTouchLayer()->isListening());
    ASSERT_TRUE(t->getTimeline()->isPlaying());  // "aniTrigger"
    tapAt(eng::Vec2(100, 600), 1);
    EXPECT_EQ(count("hitBegan"), 0);
}

TEST_F(CareToolTest, ChangeTargetWidgetFliesToTheNewTargetHalfASecondLater) {
    auto* ph = placeholder(home);
    auto* old = target(eng::Vec2(800, 500), 1);
    auto* fresh = target(eng::Vec2(400, 150), 1);
    ItemWidget* t = tool(ph, TAP, {old, fresh});
    t->changeTargetWidget(fresh);
    EXPECT_EQ(t->getTargetWidget(), fresh);
    EXPECT_EQ(t->_targetWidgets.size(), 1u);
    frames(29);
    EXPECT_EQ(count("start"), 0);
    frames(1);
    EXPECT_EQ(count("start"), 1);
    frames(10);
    EXPECT_TRUE(near(world(ph), eng::Vec2(400, 150)));
    EXPECT_TRUE(t->getTouchLayer()->isListening());
}

// ---- an animated rub tool ----

TEST_F(CareToolTest, AnimatedRubToolDragsLoopingAndReleases) {
    auto* ph = placeholder(home);
    ItemWidget* t = tool(ph, RUB_ANIMATED);
    eng::Timeline* tl = t->getTimeline();
    press(home);
    EXPECT_EQ(tl->getStartFrame(), 10);  // "aniTouch"
    EXPECT_FALSE(tl->isLooping());
    EXPECT_TRUE(looping(kTriggerSound));
    frames(5);
    EXPECT_EQ(tl->getStartFrame(), 14);  // "aniDraging"
    EXPECT_TRUE(tl->isLooping());
    frames(20);
    EXPECT_EQ(tl->getStartFrame(), 14);
    release(home + eng::Vec2(100, 0));
    EXPECT_EQ(tl->getStartFrame(), 20);  // "aniRelease"
    frames(120);
    EXPECT_FALSE(looping(kTriggerSound));  // stopped when the return ended
}

// ---- rest-state operations ----

TEST_F(CareToolTest, RestSettersResetAndTargets) {
    auto* ph = placeholder(home);
    auto* a = target(eng::Vec2(600, 400), 1);
    ItemWidget* t = tool(ph, RUB);
    EXPECT_EQ(t->getTargetWidget(), nullptr);
    t->setTargetWidget(a);
    EXPECT_EQ(t->getTargetWidget(), a);
    EXPECT_EQ(t->getCollideTarget(), nullptr);  // index -1

    t->setDefaultPosition(eng::Vec2(50, 60));
    EXPECT_EQ(ph->getPosition(), eng::Vec2(50, 60));
    t->setDefaultScale(0.7f);
    EXPECT_FLOAT_EQ(ph->getScale(), 0.7f);
    t->setDefaultZOrder(4);
    EXPECT_EQ(ph->getLocalZOrder(), 4);

    press(world(ph));
    move(eng::Vec2(600, 400));
    EXPECT_EQ(t->getCollideTarget(), a);
    t->clearTargets();
    EXPECT_EQ(t->getCollideTarget(), nullptr);  // the index is outside the list now

    t->_hideAfterRestore = true;
    t->setTargetWidget(a);
    NodeUserData::setInt1(t, 3);
    t->reset();
    EXPECT_EQ(ph->getPosition(), eng::Vec2(50, 60));
    EXPECT_FLOAT_EQ(ph->getScale(), 0.7f);
    EXPECT_EQ(ph->getLocalZOrder(), 4);
    EXPECT_TRUE(ph->isVisible());
    EXPECT_FALSE(t->isEnabled());
    EXPECT_FALSE(t->_hideAfterRestore);
    EXPECT_TRUE(t->_targetWidgets.empty());
    EXPECT_EQ(NodeUserData::getInt1(t), 0);
}

TEST_F(CareToolTest, ToolThatIsNotDraggableReportsTaps) {
    auto* ph = placeholder(home);
    ItemWidget* t = tool(ph, RUB);
    t->_isDraggable = false;
    press(home);
    move(home + eng::Vec2(5, 5));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(near(world(ph), home));
    release(home + eng::Vec2(5, 5));
    EXPECT_EQ(events, std::vector<std::string>{"click"});
}

TEST_F(CareToolTest, ImageToolShowsItsTouchImageWhileHeld) {
    auto* ph = placeholder(home, "imgs/placeholder.png");
    ItemWidget* t = tool(ph, RUB, {}, "imgs/normal.png", "imgs/held.png");
    auto* image = static_cast<eng::ui::ImageView*>(t->getRender());
    press(home);
    EXPECT_EQ(image->getRenderFile(), "imgs/held.png");
    release(home);
    EXPECT_EQ(image->getRenderFile(), "imgs/normal.png");

    // Without a normal image the picture goes back to what it showed at rest.
    auto* ph2 = placeholder(eng::Vec2(600, 400), "imgs/placeholder.png");
    ItemWidget* t2 = tool(ph2, RUB, {}, "", "imgs/held.png");
    auto* image2 = static_cast<eng::ui::ImageView*>(t2->getRender());
    press(eng::Vec2(600, 400));
    EXPECT_EQ(image2->getRenderFile(), "imgs/held.png");
    release(eng::Vec2(600, 400));
    EXPECT_EQ(image2->getRenderFile(), "imgs/placeholder.png");
}

// ---- hooks that tear the screen down ----

TEST_F(CareToolTest, HooksMayRemoveTheToolOrItsPlaceholder) {
    auto* ph = placeholder(home);
    auto* spot = target(eng::Vec2(600, 400), 1);
    ItemWidget* t = tool(ph, RUB, {spot});
    t->onFinishTriggerAnimationCallback = [](ItemWidget* w) { w->getPlaceholder()->removeFromParent(); };
    press(home);
    move(eng::Vec2(600, 400));
    move(eng::Vec2(610, 400));
    release(eng::Vec2(610, 400));
    frames(60);

    // A flying tool whose placeholder goes away mid-flight.
    auto* ph2 = placeholder(home);
    auto* spot2 = target(eng::Vec2(800, 500), 1);
    tool(ph2, FLY_LOOPING, {spot2});
    press(home);
    move(eng::Vec2(800, 500));
    release(eng::Vec2(800, 500));
    frames(5);
    ph2->removeFromParent();
    frames(60);

    // A waiting tool taken off its placeholder by its hit hook.
    auto* ph3 = placeholder(home);
    auto* spot3 = target(eng::Vec2(400, 150), 2);
    ItemWidget* t3 = tool(ph3, TAP_IMAGE, {spot3});
    t3->onItemHitCallback = [](ItemWidget* w) { w->removeFromParent(); };
    press(home);
    move(eng::Vec2(400, 150));
    release(eng::Vec2(400, 150));
    frames(20);
    tapAt(eng::Vec2(100, 600));
    frames(30);
    tapAt(eng::Vec2(100, 600));
    frames(30);
    EXPECT_EQ(spot3->getTag(), 1);
    EXPECT_TRUE(ph3->getChildren().empty());
}

// ---- the sample tools ----
// The sample care tools that wait on their target, each built from the sample config/Item.json
// over a small screen, dragged onto a target of two hits and given taps and drawn strokes as a
// player would. The sample must play both kinds the tool knows: a timeline tool whose hint
// shows while it waits, and a tool that takes drawn paths.

namespace {

class SampleToolsTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();  // the repo's sample assets
        dropSingletons();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        dropSingletons();
        ServicesTest::TearDown();
    }

    static eng::EventDispatcher* input() { return eng::Director::getInstance()->getEventDispatcher(); }
    static void tapAt(const eng::Vec2& p) {
        input()->dispatchTouchBeganAt(5, p);
        frames(3);
        input()->dispatchTouchEndedAt(5, p);
    }
    // A straight stroke downward, held 0.3 s.
    static void strokeAt(const eng::Vec2& p) {
        input()->dispatchTouchBeganAt(5, p);
        for (int i = 1; i <= 18; ++i) {
            frames(1);
            input()->dispatchTouchMovedAt(5, p + eng::Vec2(0, -6.f * i));
        }
        input()->dispatchTouchEndedAt(5, p + eng::Vec2(0, -108.f));
    }
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    eng::Scene* scene = nullptr;
};

TEST_F(SampleToolsTest, WaitingToolsTakeTheirKindOfBlow) {
    const eng::Vec2 home(800, 150), onTarget(400, 400), clear(700, 550);
    int timelineToolsWithHint = 0;
    int strokeTools = 0;
    for (int id = 1; id <= 100; ++id) {
        Item* record = ItemList::getInstance()->getItemByID(id);
        if (!record || record->TriggerType != 2) continue;
        SCOPED_TRACE(testing::Message() << "Item " << id << " " << record->Name);
        auto* placeholder = eng::ui::ImageView::create();
        placeholder->ignoreContentAdaptWithSize(false);
        placeholder->setContentSize(eng::Size(60, 60));
        placeholder->setPosition(home);
        scene->addChild(placeholder);
        auto* target = eng::ui::Widget::create();
        target->setContentSize(eng::Size(120, 120));
        target->setPosition(onTarget);
        target->setTag(2);
        scene->addChild(target);
        ItemWidget* tool = ItemFactory::getInstance()->create(placeholder, E_GAME_ITEM_TYPE_NORMAL, id, "", "");
        ASSERT_NE(tool, nullptr);
        tool->setEnabled(true);
        tool->_targetWidgets = {target};
        const bool animated = record->AniType == 1;
        EXPECT_EQ(tool->getTimeline() != nullptr, animated) << "its animation is in the sample";

        // Dragged onto the target: it flies there and waits, its hint showing.
        input()->dispatchTouchBeganAt(0, home);
        frames(1);
        input()->dispatchTouchMovedAt(0, onTarget);
        frames(1);
        input()->dispatchTouchEndedAt(0, onTarget);
        seconds(1.0f);
        if (tool->getTipsNode()) {
            EXPECT_TRUE(tool->getTipsNode()->isVisible());
            if (animated) ++timelineToolsWithHint;
        }

        // The wrong kind of touch is no blow; the right kind is, once its animation lets it.
        const bool takesStrokes = record->GestureID == 1 || record->GestureID == 2;
        if (takesStrokes) {
            tapAt(clear);
        } else {
            strokeAt(clear);
        }
        seconds(0.5f);
        EXPECT_EQ(target->getTag(), 2) << (takesStrokes ? "a tap" : "a stroke") << " is no blow";
        for (int hit = 1; hit <= 2; ++hit) {
            if (takesStrokes) {
                strokeAt(clear);
            } else {
                tapAt(clear);
            }
            if (animated) {
                frames(1);
                EXPECT_EQ(target->getTag(), 3 - hit) << "not before the hit animation's OnHit";
                EXPECT_FALSE(tool->getTipsNode() && tool->getTipsNode()->isVisible()) << "no hint while it hits";
            }
            seconds(0.5f);
            EXPECT_EQ(target->getTag(), 2 - hit);
        }
        if (takesStrokes) ++strokeTools;
        seconds(1.0f);
        EXPECT_EQ(placeholder->getPosition(), home) << "done: back home";
        placeholder->removeFromParent();
        target->removeFromParent();
        frames(1);
    }
    EXPECT_GE(timelineToolsWithHint, 1);
    EXPECT_GE(strokeTools, 1);
}

}  // namespace
