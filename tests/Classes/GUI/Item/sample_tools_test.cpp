// The sample care tools that wait on their target, each built from the sample config/Item.json
// over a small screen, dragged onto a target of two hits and given taps and drawn strokes as a
// player would. The sample must play both kinds the tool knows: a timeline tool whose hint
// shows while it waits, and a tool that takes drawn paths.

#include <gtest/gtest.h>

#include <string>

#include "Classes/Core/fsvc_fixture.h"
#include "Classes/Entity/DataTestSupport.h"
#include "Core/GTools.h"
#include "Core/SoundList.h"
#include "Core/SoundManage.h"
#include "Entity/AniList.h"
#include "Entity/Item.h"
#include "Entity/ItemList.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Item/ItemWidget.h"
#include "engine/2d/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace {

void dropSingletons() {
    datatest::dropDataSingletons();
    AniList::destroyInstance();
    SoundManage::destroyInstance();
    SoundList::destroyInstance();
    eng::LayoutReader::purgeCache();
}

class SampleToolsTest : public fsvc::ServicesTest {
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
