// The tutorial runner driven through guide steps with frames and touches on the targets that a
// screen below registers.

#include <gtest/gtest.h>

#include "Classes/GUI/guide/guide_fixture.h"
#include "Core/GTools.h"
#include "Core/GuideManager.h"
#include "Entity/GuideItem.h"
#include "Entity/ItemList.h"
#include "GUI/UIGuideDialog.h"
#include "GUI/UIManager.h"
#include "engine/2d/ClippingNode.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

namespace {

using guidetest::GuideEvents;

const eng::Rect kTargetRect(200, 300, 100, 60);
const eng::Vec2 kInside(250, 330);
const eng::Vec2 kOutside(700, 100);

class GuideDialogTest : public guidetest::GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        target = addTarget(kTargetRect, &targetTouches);
        dialog = UIGuideDialog::create();
        ASSERT_NE(dialog, nullptr);
        hub->addChild(dialog, 100);
        frames(1);
    }

    std::string boardText() const {
        auto* text = dynamic_cast<eng::ui::Text*>(dialog->getContentLabel());
        return text ? text->getString() : "<no label>";
    }
    bool boardShown() const { return dialog->getBoard() && dialog->getBoard()->isVisibleInTree(); }
    bool handShown() const { return dialog->getHand() && dialog->getHand()->isVisibleInTree(); }
    int currentID() const {
        GuideItem* item = dialog->getGuideStepItem();
        return item ? item->getItemID() : 0;
    }
    GameGuideStruct targetFor(int id, const eng::Rect& slideTo = eng::Rect::ZERO) const {
        return GameGuideStruct{id, ItemList::getInstance()->getGuideItemByID(id),
                               GTools::getInstance()->toWorldRect(target), slideTo};
    }
    // Brings step 1 to its target item (102): the text board's delay, the lock, a tap.
    void runToTargetItem() {
        dialog->startGameGuide(1);
        run(0.55f);
        run(0.35f);
        tap(kOutside);
        frames(2);
        ASSERT_EQ(currentID(), 102);
    }
    size_t effectPlays(const std::string& needle) const {
        size_t n = 0;
        for (const auto& e : eng::AudioEngine::getInstance()->history()) {
            if (e.what == "playEffect" && e.file.find(needle) != std::string::npos) ++n;
        }
        return n;
    }

    eng::ui::Layout* target = nullptr;
    int targetTouches = 0;
    UIGuideDialog* dialog = nullptr;
};

TEST_F(GuideDialogTest, BuildsOffAndLetsTouchesThrough) {
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_UI_GUIDE_DIALOG), dialog);
    EXPECT_FALSE(dialog->isBackKeyEnabled());
    EXPECT_FALSE(dialog->isGuideEnable());
    EXPECT_EQ(dialog->getStep(), -1);
    EXPECT_EQ(dialog->getGuideStepItem(), nullptr);
    EXPECT_FALSE(boardShown());
    EXPECT_FALSE(handShown());
    EXPECT_EQ(boardText(), "");
    EXPECT_FLOAT_EQ(dialog->getBoard()->getPositionX(), 480);

    // The hole is the layout's Panel_Block, taken out as the mask's stencil, with no size yet.
    eng::Node* hole = dialog->getMaskHole();
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->getName(), "Panel_Block");
    EXPECT_EQ(dialog->getMask()->getStencil(), hole);
    EXPECT_TRUE(dialog->getMask()->isInverted());
    EXPECT_EQ(eng::ui::Helper::seekWidgetByName(dialog->getRootWidget(), "Panel_Block"), nullptr);
    EXPECT_EQ(hole->getContentSize(), eng::Size(0, 0));
    EXPECT_EQ(dialog->getMask()->getParent()->getName(), "Panel_Game");

    EXPECT_TRUE(tap(kInside));
    EXPECT_EQ(targetTouches, 1);
    EXPECT_FALSE(tap(kOutside));

    dialog->next(nullptr);  // nothing while off
    EXPECT_EQ(dialog->getStep(), -1);
    EXPECT_FALSE(dialog->isBusy());

    // "Img_Skip" bobs, but shows only while a tutorial runs.
    eng::ui::Widget* skip = eng::ui::Helper::seekWidgetByName(dialog->getRootWidget(), "Img_Skip");
    ASSERT_NE(skip, nullptr);
    EXPECT_GT(skip->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(skip->isVisibleInTree());
    dialog->startGameGuide(4);
    EXPECT_TRUE(skip->isVisibleInTree());
    run(0.35f);
    tap(kOutside);  // its only item: the step ends
    EXPECT_FALSE(dialog->isGuideEnable());
    EXPECT_FALSE(skip->isVisibleInTree());
}

TEST_F(GuideDialogTest, TextBoardWaitsItsDelayAndIgnoresEarlyTaps) {
    dialog->startGameGuide(1);
    EXPECT_TRUE(dialog->isGuideEnable());
    EXPECT_TRUE(dialog->getMask()->isVisible());
    EXPECT_EQ(currentID(), 101);
    EXPECT_TRUE(dialog->isBusy());

    // During the 0.5 s wait every touch is swallowed, even on the target.
    run(0.4f);
    EXPECT_TRUE(tap(kInside));
    EXPECT_EQ(targetTouches, 0);
    EXPECT_FALSE(boardShown());

    run(0.15f);
    EXPECT_FALSE(dialog->isBusy());
    EXPECT_TRUE(boardShown());
    EXPECT_EQ(boardText(), "Welcome");
    EXPECT_EQ(effectPlays("ui_click"), 1u);

    // Within 0.3 s of the text a tap is swallowed and does nothing.
    frames(5);
    EXPECT_TRUE(dialog->isTextLocked());
    EXPECT_TRUE(tap(kInside));
    EXPECT_EQ(currentID(), 101);
    EXPECT_EQ(targetTouches, 0);

    run(0.3f);
    EXPECT_FALSE(dialog->isTextLocked());
    EXPECT_FALSE(dialog->getContentLabel()->isTouchEnabled());
    EXPECT_TRUE(tap(kInside));
    EXPECT_EQ(currentID(), 102);
    EXPECT_EQ(targetTouches, 0);
    EXPECT_FALSE(boardShown());
    EXPECT_EQ(boardText(), "");
}

TEST_F(GuideDialogTest, TargetItemLetsTouchesThroughOnlyInsideItsRect) {
    eng::ScopedLogCapture logs;
    runToTargetItem();

    // Not registered yet: logged, no hand, no hole, and every touch is swallowed.
    EXPECT_TRUE(logs.contains("2342342"));
    EXPECT_FALSE(handShown());
    EXPECT_EQ(dialog->getMaskHole()->getContentSize(), eng::Size(0, 0));
    EXPECT_TRUE(tap(kInside));
    EXPECT_TRUE(tap(eng::Vec2(0, 0)));
    EXPECT_EQ(targetTouches, 0);

    // The screen registers its widget: shown at once.
    dialog->setGuideRect(targetFor(102));
    EXPECT_EQ(dialog->getCurrentRect(), kTargetRect);
    EXPECT_TRUE(handShown());
    EXPECT_EQ(dialog->getHand()->getPosition(), eng::Vec2(250, 330));
    EXPECT_EQ(dialog->getMaskHole()->getContentSize(), kTargetRect.size);
    EXPECT_EQ(dialog->getMaskHole()->getPosition(), kTargetRect.origin);
    // The tap animation plays on the hand.
    eng::Node* finger = eng::ui::findNodeByName(dialog->getHand(), "Img_Hand");
    ASSERT_NE(finger, nullptr);
    frames(20);
    EXPECT_LT(finger->getScaleX(), 0.95f);

    // Inside reaches the widget below, unclaimed; outside is swallowed and does not advance.
    tap(kInside);  // reaches the widget below
    EXPECT_EQ(targetTouches, 1);
    EXPECT_TRUE(tap(kOutside));
    EXPECT_TRUE(tap(eng::Vec2(kTargetRect.getMaxX() + 1, kTargetRect.getMidY())));
    EXPECT_EQ(targetTouches, 1);
    EXPECT_EQ(currentID(), 102);

    // The screen saw its action done: a pause that swallows touches.
    dialog->next(nullptr);
    EXPECT_FALSE(handShown());
    EXPECT_EQ(dialog->getCurrentRect(), eng::Rect::ZERO);
    run(0.3f);
    EXPECT_EQ(currentID(), 103);
    EXPECT_FALSE(dialog->isBusy());
    EXPECT_TRUE(tap(kInside));
    EXPECT_EQ(targetTouches, 1);
    EXPECT_EQ(currentID(), 103);

    // An event item posts its id and lets touches through.
    GuideEvents events;
    dialog->next(nullptr);
    frames(2);
    EXPECT_EQ(currentID(), 104);
    EXPECT_EQ(events.ids, std::vector<int>{1001});
    tap(kInside);  // reaches the widget below
    EXPECT_EQ(targetTouches, 2);

    // The step ends: saved as finished and chained to step 2 at once.
    EXPECT_FALSE(GuideManager::getInstance()->isFinishGuideStep(1));
    dialog->next(nullptr);
    EXPECT_TRUE(GuideManager::getInstance()->isFinishGuideStep(1));
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("GS_1", false));
    EXPECT_TRUE(dialog->isGuideEnable());
    EXPECT_EQ(currentID(), 201);
    EXPECT_EQ(dialog->getStep(), 0);
    EXPECT_TRUE(dialog->isBusy());
}

// A target no screen registers, or one registered without area, cannot be reached: after
// kTargetWaitSeconds the runner gives up for this visit (one log line) and touches pass
// again. The step stays unfinished.
TEST_F(GuideDialogTest, TargetThatNeverBecomesTouchableSwitchesTheRunnerOff) {
    struct Case {
        const char* what;
        int step;
        int item;
    };
    for (const Case& c : {Case{"never registered", 1, 102}, Case{"registered without area", 2, 201}}) {
        SCOPED_TRACE(c.what);
        if (c.step == 1) {
            runToTargetItem();
        } else {
            dialog->setGuideRect(GameGuideStruct{201, nullptr, eng::Rect(250, 330, 0, 0), eng::Rect::ZERO});
            dialog->startGameGuide(2);
            run(0.15f);
        }
        ASSERT_EQ(currentID(), c.item);
        eng::ScopedLogCapture logs;
        auto giveUps = [&logs] {
            size_t n = 0;
            for (const auto& line : logs.sink().lines())
                n += line.text.find("no screen registered") != std::string::npos;
            return n;
        };
        run(UIGuideDialog::kTargetWaitSeconds - 0.2f);
        EXPECT_TRUE(dialog->isGuideEnable());
        EXPECT_TRUE(tap(kInside)) << "still held while a screen may yet register it";
        run(0.25f);
        EXPECT_FALSE(dialog->isGuideEnable());
        EXPECT_FALSE(dialog->getMask()->isVisible());
        EXPECT_EQ(giveUps(), 1u);
        const int before = targetTouches;
        tap(kInside);
        EXPECT_EQ(targetTouches, before + 1) << "touches reach the screen again";
        EXPECT_FALSE(GuideManager::getInstance()->isFinishGuideStep(c.step));
        run(UIGuideDialog::kTargetWaitSeconds);
        EXPECT_EQ(giveUps(), 1u);
    }

    // A registration in time keeps the tutorial, even a late one.
    runToTargetItem();
    run(UIGuideDialog::kTargetWaitSeconds - 0.5f);
    dialog->setGuideRect(targetFor(102));
    run(1.0f);
    EXPECT_TRUE(dialog->isGuideEnable());
    EXPECT_EQ(currentID(), 102);
}

TEST_F(GuideDialogTest, FirstRegistrationOfAnIdWins) {
    const eng::Rect first = GTools::getInstance()->toWorldRect(target);
    dialog->setGuideRect(targetFor(201));
    target->setPosition(eng::Vec2(600, 100));  // the screen moved its widget since
    dialog->setGuideRect(targetFor(201));
    EXPECT_EQ(dialog->getStepRect(201).targetRect, first);
    EXPECT_EQ(dialog->getStepRect(201).guideItem, ItemList::getInstance()->getGuideItemByID(201));

    dialog->startGameGuide(2);
    EXPECT_FALSE(handShown());  // registered before, shown only after the item's delay
    run(0.15f);
    EXPECT_TRUE(handShown());
    EXPECT_EQ(dialog->getCurrentRect(), first);
    EXPECT_EQ(dialog->getHand()->getPosition(), eng::Vec2(250, 330));

    // An unknown id reads as the empty target.
    eng::ScopedLogCapture logs;
    const GameGuideStruct none = dialog->getStepRect(4242);
    EXPECT_EQ(none.guideItemID, 0);
    EXPECT_EQ(none.guideItem, nullptr);
    EXPECT_EQ(none.targetRect, eng::Rect::ZERO);
    EXPECT_TRUE(logs.contains("2342342"));
}

TEST_F(GuideDialogTest, DragPromptSlidesTheHandBetweenTheCentres) {
    // Centres (250, 330) and (650, 630): 500 points apart, 1.25 s at 400 points per second.
    const eng::Rect slideTo(600, 600, 100, 60);
    dialog->setGuideRect(targetFor(201, slideTo));
    dialog->startGameGuide(2);
    for (int i = 0; i < 30 && dialog->isBusy(); ++i) frames(1);
    ASSERT_EQ(currentID(), 201);
    ASSERT_TRUE(handShown());
    eng::Node* hand = dialog->getHand();
    EXPECT_NEAR(hand->getPositionX(), 250, 8);
    EXPECT_NEAR(hand->getPositionY(), 330, 6);

    // A third of a second in: 20 of 75 frames of the way, and the drag animation turns the finger.
    frames(20);
    EXPECT_NEAR(hand->getPositionX(), 250 + 400 * (20 / 75.0f), 3);
    EXPECT_NEAR(hand->getPositionY(), 330 + 300 * (20 / 75.0f), 3);
    eng::Node* finger = eng::ui::findNodeByName(hand, "Img_Hand");
    ASSERT_NE(finger, nullptr);
    EXPECT_NEAR(finger->getRotation(), -10, 1.5);

    frames(53);  // 1.22 s: nearly at the end
    EXPECT_NEAR(hand->getPositionX(), 640, 8);
    EXPECT_NEAR(hand->getPositionY(), 622, 6);
    frames(6);  // no pause at the end: back at the start and moving again
    EXPECT_LT(hand->getPositionX(), 300);

    // The screen reports the drag done: the step (no chaining) ends and is saved.
    dialog->next(nullptr);
    EXPECT_FALSE(dialog->isGuideEnable());
    EXPECT_FALSE(handShown());
    EXPECT_TRUE(GuideManager::getInstance()->isFinishGuideStep(2));
}

TEST_F(GuideDialogTest, StepEndings) {
    GuideManager* guides = GuideManager::getInstance();

    // Not auto-finished, no chaining: switched off and not saved (the hub starts it again).
    dialog->startGameGuide(4);
    run(0.35f);
    EXPECT_TRUE(boardShown());
    EXPECT_EQ(boardText(), "");  // its text is "null"
    EXPECT_TRUE(tap(kOutside));
    EXPECT_FALSE(dialog->isGuideEnable());
    EXPECT_FALSE(dialog->getMask()->isVisible());
    EXPECT_FALSE(guides->isFinishGuideStep(4));
    tap(kInside);  // reaches the widget below
    EXPECT_EQ(targetTouches, 1);

    // A step without items switches on and off at once, unsaved.
    dialog->startGameGuide(3);
    EXPECT_FALSE(dialog->isGuideEnable());
    EXPECT_FALSE(dialog->isBusy());
    EXPECT_FALSE(guides->isFinishGuideStep(3));

    // Items of a step that has no row: they run, then the runner stops without saving anything.
    dialog->startGameGuide(99);
    run(0.35f);
    EXPECT_EQ(boardText(), "Orphan");
    EXPECT_TRUE(tap(kOutside));
    EXPECT_FALSE(dialog->isGuideEnable());
    for (int step = 1; step <= 6; ++step) EXPECT_FALSE(guides->isFinishGuideStep(step)) << step;

    // An event item with EventID 0 posts nothing and waits, letting touches through.
    GuideEvents events;
    dialog->startGameGuide(5);
    frames(3);
    EXPECT_EQ(currentID(), 501);
    EXPECT_TRUE(events.ids.empty());
    EXPECT_TRUE(dialog->isGuideEnable());
    tap(kInside);  // reaches the widget below
    EXPECT_EQ(targetTouches, 2);
}

TEST_F(GuideDialogTest, NextDuringAPendingDelayShowsOnlyTheLatestItem) {
    GuideEvents events;
    std::vector<int>& ids = events.ids;
    dialog->startGameGuide(6);
    frames(2);
    ASSERT_EQ(currentID(), 601);

    dialog->next(nullptr);  // 602 waits 0.2 s ...
    run(0.1f);
    dialog->next(nullptr);  // ... but 603 (0.4 s) replaces it
    run(0.3f);
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(dialog->isBusy());
    run(0.15f);
    EXPECT_EQ(ids, std::vector<int>{8});
    run(1.0f);
    EXPECT_EQ(ids, std::vector<int>{8});

    // The step finishes and chains to step 3, which has no items: off.
    dialog->next(nullptr);
    EXPECT_TRUE(GuideManager::getInstance()->isFinishGuideStep(6));
    EXPECT_FALSE(dialog->isGuideEnable());

    // Restarting a step drops the delay still pending from the run before.
    dialog->startGameGuide(6);
    frames(2);
    dialog->next(nullptr);      // 602 pending
    dialog->startGameGuide(4);  // a new step instead
    run(0.5f);
    EXPECT_EQ(ids, std::vector<int>{8});  // 602 never posted
    EXPECT_EQ(currentID(), 401);
}

TEST_F(GuideDialogTest, NextGuideNotificationAndManualSwitches) {
    dialog->startGameGuide(1);
    eng::NotificationCenter::getInstance()->postNotification("ENotify_NextGuide");
    EXPECT_EQ(currentID(), 102);

    dialog->finishGuide();
    EXPECT_FALSE(dialog->isGuideEnable());
    EXPECT_FALSE(dialog->isBusy());
    run(0.2f);
    EXPECT_FALSE(handShown());
    tap(kInside);  // reaches the widget below

    // On without items: every touch is swallowed until a step starts or the runner stops.
    dialog->enableGuide();
    EXPECT_TRUE(dialog->isGuideEnable());
    EXPECT_EQ(dialog->getStep(), -1);
    EXPECT_TRUE(dialog->getGuideItems().empty());
    EXPECT_TRUE(tap(kInside));
    dialog->disableGuide();
    tap(kInside);  // reaches the widget below
    EXPECT_EQ(targetTouches, 2);

    dialog->setGuideClassID(7);
    EXPECT_EQ(dialog->getGuideClassID(), 7);
}

TEST_F(GuideDialogTest, WithoutItsLayoutTheStepsStillRun) {
    dialog->removeFromParent();
    frames(1);
    eng::FileUtils::getInstance()->setSearchPaths({"tests/fixtures/gui/guide/res"});
    eng::LayoutReader::purgeCache();
    eng::ScopedLogCapture logs;
    UIGuideDialog* bare = UIGuideDialog::create();
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(logs.contains("ui/UI_GuideDialog.csb"));
    hub->addChild(bare, 100);
    frames(1);

    bare->startGameGuide(4);
    EXPECT_TRUE(tap(kInside));  // swallowed by the runner itself
    run(0.35f);
    EXPECT_TRUE(tap(kInside));  // the text item advances: the step ends
    EXPECT_FALSE(bare->isGuideEnable());
    tap(kInside);  // reaches the widget below
    EXPECT_EQ(targetTouches, 1);
    eng::LayoutReader::purgeCache();
}

}  // namespace
