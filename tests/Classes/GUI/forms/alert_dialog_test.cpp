// The message box on the sample layout and the real message table: buttons, answers after the
// closing animation, its parent and z order, the back key, and the tutorial.

#include <gtest/gtest.h>

#include <optional>

#include "Classes/GUI/forms/forms_fixture.h"
#include "Core/GTools.h"
#include "Entity/GuideItem.h"
#include "GUI/AlertDialog.h"
#include "GUI/UIGuideDialog.h"
#include "engine/base/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

namespace {

using formstest::ProbeForm;
using TouchType = eng::ui::Widget::TouchEventType;

// Opens message boxes and answers them with real touches, close calls or the back key, stepping
// time frame by frame around the 0.3 s closing animation. A box is created with a message, a
// button form and a callback, then shown; it builds itself once it is in the scene and answers
// when it has finished closing. Answers collect in a list, so both a missing and a repeated one
// are seen. A second fixture adds the tutorial runner, to check which of the two gets a tap and
// when a box moves the tutorial on.
class AlertDialogTest : public formstest::FormsTest {
protected:
    // A box whose answers land in `answers`.
    AlertDialog* ask(int msgID, bool confirm) {
        AlertDialog* box = AlertDialog::createDialog(
            msgID, confirm, [this](AlertDialogButtonEnum answer) { answers.push_back(answer); });
        EXPECT_NE(box, nullptr);
        box->show();
        run(0.3f);  // entered, built and opened
        return box;
    }
    // Zero in anchor-relative space is the anchor point, so this is the centre only for nodes
    // anchored in their middle.
    static eng::Vec2 centreOf(eng::Node* node) { return node->convertToWorldSpaceAR(eng::Vec2::ZERO); }
    static std::string text(AlertDialog* box) {
        auto* label =
            dynamic_cast<eng::ui::Text*>(eng::ui::Helper::seekWidgetByName(box->getRootWidget(), "Label_Content"));
        return label ? label->getString() : "<none>";
    }
    // A button that is absent counts as not shown, the same as one hidden by itself or by a
    // parent.
    static bool shown(eng::ui::Widget* w) { return w && w->isVisibleInTree(); }

    std::vector<AlertDialogButtonEnum> answers;
};

TEST_F(AlertDialogTest, ConfirmFormShowsYesAndNoAndTheOKFormOnlyOK) {
    struct Case {
        int msg;
        bool confirm;
        const char* text;
    };
    const Case cases[] = {
        {10, true, "Do you want to leave the stable?"},
        {3, false, "You don't have enough coins."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        AlertDialog* box = ask(c.msg, c.confirm);
        EXPECT_EQ(text(box), c.text);
        EXPECT_EQ(shown(box->getYesButton()), c.confirm);
        EXPECT_EQ(shown(box->getNoButton()), c.confirm);
        EXPECT_EQ(shown(box->getOKButton()), !c.confirm);
        EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_ALERT_DIALOG), box);
        box->closeForm(nullptr);
        // Outlasts the closing animation, so the next case's lookup by window id cannot find this
        // box.
        run(0.4f);
    }
}

TEST_F(AlertDialogTest, ButtonAnswersWithItsTagOnceTheBoardHasVanished) {
    struct Case {
        bool confirm;
        int button;  // 0 yes, 1 no, 2 ok
        AlertDialogButtonEnum answer;
    };
    const Case cases[] = {{true, 0, ALERT_BUTTON_YES}, {true, 1, ALERT_BUTTON_NO}, {false, 2, ALERT_BUTTON_OK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        answers.clear();
        // Message 10 is used with both forms: the flag picks the buttons, not the message.
        AlertDialog* box = ask(10, c.confirm);
        eng::ui::Widget* buttons[] = {box->getYesButton(), box->getNoButton(), box->getOKButton()};
        bool attachedWhenAnswered = false;
        // Replaces the callback set by ask, to record also whether the box still has its parent
        // when it answers. The locals captured by reference live until the end of this pass, and
        // the box has answered by then.
        box->setCallback([&](AlertDialogButtonEnum a) {
            answers.push_back(a);
            attachedWhenAnswered = box->getParent() != nullptr;
        });
        // Sound counts add up over the cases, so each case compares with its own starting values.
        size_t clicks = effectPlays(RES_SOUND_ID_BUTTON), closes = effectPlays(RES_SOUND_ID_FORM_CLOSE);

        dispatcher()->dispatchTouchBeganAt(0, centreOf(buttons[c.button]));
        EXPECT_EQ(effectPlays(RES_SOUND_ID_BUTTON), clicks);  // no sound on touch-began
        dispatcher()->dispatchTouchEndedAt(0, centreOf(buttons[c.button]));
        EXPECT_EQ(effectPlays(RES_SOUND_ID_BUTTON), clicks + 1);
        EXPECT_EQ(effectPlays(RES_SOUND_ID_FORM_CLOSE), closes + 1);
        // Stops one frame short of 0.3 s: at 60 frames a second that is 17 of 18 frames. The
        // single frame after it must bring the answer, which pins the delay to the frame.
        run(0.3f - 1.0f / 60);
        EXPECT_TRUE(answers.empty());
        frames(1);
        EXPECT_EQ(answers, std::vector<AlertDialogButtonEnum>{c.answer});
        EXPECT_TRUE(attachedWhenAnswered);
        EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_ALERT_DIALOG), nullptr);  // removed and gone
    }
}

TEST_F(AlertDialogTest, ClosingWithoutAButtonAnswersNoOnce) {
    AlertDialog* box = ask(3, false);
    // No button was pressed, so the answer falls back to No, even on a box that only has OK. The
    // second call must add neither an answer nor a sound.
    box->closeForm(nullptr);
    box->closeForm(nullptr);
    run(0.5f);
    EXPECT_EQ(answers, std::vector<AlertDialogButtonEnum>{ALERT_BUTTON_NO});
    EXPECT_EQ(effectPlays(RES_SOUND_ID_FORM_CLOSE), 1u);
    EXPECT_EQ(effectPlays(RES_SOUND_ID_BUTTON), 0u);
}

TEST_F(AlertDialogTest, SecondReleaseWhileClosingReplacesTheAnswerOnly) {
    AlertDialog* box = ask(10, true);
    tap(centreOf(box->getYesButton()));
    run(0.1f);
    tap(centreOf(box->getNoButton()));
    // 0.1 s have passed already, so this ends one frame before 0.3 s counted from the first
    // release. A second release that restarted the animation would make the answer come later.
    run(0.2f - 1.0f / 60);
    EXPECT_TRUE(answers.empty());
    frames(1);  // 0.3 s after the first release
    EXPECT_EQ(answers, std::vector<AlertDialogButtonEnum>{ALERT_BUTTON_NO});
    run(0.5f);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AlertDialogTest, WithoutAnswerCallbackTheBoxStillCloses) {
    AlertDialog* box = AlertDialog::createDialog(5, false, nullptr);
    box->show();
    run(0.3f);
    tap(centreOf(box->getOKButton()));
    run(0.35f);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_ALERT_DIALOG), nullptr);
}

TEST_F(AlertDialogTest, ParentIsTheHubWhenThereIsOneElseTheRunningScene) {
    struct Case {
        int msg;
        int z;
    };
    // The layer depends on the message: 1 and 10 go to z 100, 3 and 14 to z 10, with or without a
    // hub.
    const Case cases[] = {{1, 100}, {10, 100}, {3, 10}, {14, 10}};
    // The pass without a hub comes first, because the hub added in the second pass stays in the
    // scene.
    for (bool withHub : {false, true}) {
        ProbeForm* hub = nullptr;
        if (withHub) {
            hub = ProbeForm::create(WINDOW_ID_GAME_LAYER);
            scene->addChild(hub);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "hub " << withHub << " message " << c.msg);
            AlertDialog* box = AlertDialog::createDialog(c.msg, true, nullptr);
            box->show();
            EXPECT_EQ(box->getParent(), withHub ? static_cast<eng::Node*>(hub) : scene);
            EXPECT_EQ(box->getLocalZOrder(), c.z);
            box->removeFromParent();
        }
    }
}

TEST_F(AlertDialogTest, BackKeyIsTakenByTheBoxAndDoesNothing) {
    // Stands for the screen under the box and counts the back keys that reach it; 0 means the box
    // kept the key.
    auto* module = ProbeForm::create(WINDOW_ID_MODULE_FOODS_FORM);
    scene->addChild(module);
    servicestest::ServicesTest::NotificationCounter goBack("ENotify_Finish_GoBackMenu");
    AlertDialog* box = ask(10, true);
    EXPECT_TRUE(backKey());
    run(0.5f);
    EXPECT_EQ(module->keys, 0);
    EXPECT_EQ(goBack.count, 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(box->getParent(), scene);
}

TEST_F(AlertDialogTest, BuiltOnceEvenWhenItsSceneIsCoveredAndUncovered) {
    AlertDialog* box = ask(3, false);
    // Covering the scene makes its nodes leave, and uncovering it makes them enter again. A box
    // that built itself on each entry would then have two layouts and two opening sounds.
    eng::Director::getInstance()->pushScene(eng::Scene::create());
    frames(1);
    eng::Director::getInstance()->popScene();
    frames(1);
    size_t layouts = 0;
    for (eng::Node* child : box->getChildren()) layouts += child->getName() == "UI_MessageBox";
    EXPECT_EQ(layouts, 1u);
    EXPECT_EQ(effectPlays(RES_SOUND_ID_FORM_OPEN), 1u);
}

TEST_F(AlertDialogTest, UnknownMessageShowsNoTextAndIsLogged) {
    // Capture must start before the box is built, since the failed lookup is logged then.
    eng::ScopedLogCapture logs;
    AlertDialog* box = ask(999, false);
    EXPECT_EQ(text(box), "");
    EXPECT_TRUE(logs.contains("no record for message 999"));
    // The box has no text but can still be answered, so it stays until OK is tapped.
    tap(centreOf(box->getOKButton()));
    run(0.35f);
    EXPECT_EQ(answers, std::vector<AlertDialogButtonEnum>{ALERT_BUTTON_OK});
}

// A box the player could not answer would hold the back key and every touch: without its
// layout, or without a button of its form, it answers as closed and goes away (one log line).
TEST_F(AlertDialogTest, BoxThatCannotBeAnsweredAnswersAsClosedAndGoesAway) {
    const std::string repo = STABLEMATE_FIXTURES_DIR "/../..";
    struct Case {
        const char* what;
        std::vector<std::string> searchPaths;
        int msgID;
        bool confirm;
        bool answerable;
    };
    // The button fixture lies in front of the assets and replaces only what it contains. The same
    // layout is unusable for a Yes and No box but fine for one that needs only OK, so just the
    // buttons of the box's own form count.
    const Case cases[] = {
        {"no layout", {"tests/fixtures/gui/forms/nolayout"}, 10, true, false},
        {"no Yes and No", {"tests/fixtures/gui/forms/nobuttons", "assets/res"}, 10, true, false},
        {"OK form with its OK", {"tests/fixtures/gui/forms/nobuttons", "assets/res"}, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The paths must be in place before the box is created, as they decide which layout it
        // finds.
        engtest::useAssets(repo, c.searchPaths);
        answers.clear();
        auto* module = ProbeForm::create(WINDOW_ID_MODULE_FOODS_FORM);
        scene->addChild(module);
        eng::ScopedLogCapture logs;
        // Counts only the box's own lines of warning level or above, so other messages do not
        // disturb the check for a single line.
        auto boxLines = [&logs] {
            size_t n = 0;
            for (const auto& line : logs.sink().lines())
                n += line.tag == "AlertDialog" && line.level >= eng::LogLevel::Warn;
            return n;
        };
        AlertDialog* box =
            AlertDialog::createDialog(c.msgID, c.confirm, [this](AlertDialogButtonEnum a) { answers.push_back(a); });
        box->show();
        // Three frames are far less than the 0.3 s animation: a box that cannot be answered gives
        // up at once instead of closing slowly.
        frames(3);
        backKey();
        if (c.answerable) {
            EXPECT_TRUE(answers.empty());
            EXPECT_EQ(boxLines(), 0u);
            EXPECT_EQ(module->keys, 0) << "the box takes the back key";
            EXPECT_TRUE(shown(box->getOKButton()));
            box->removeFromParent();
        } else {
            EXPECT_EQ(answers, std::vector<AlertDialogButtonEnum>{ALERT_BUTTON_NO});
            EXPECT_EQ(boxLines(), 1u);
            // The line names the layout file in both failing cases, whether the file or only its
            // buttons are missing.
            EXPECT_TRUE(logs.contains("ui/UI_MessageBox.csb"));
            EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_ALERT_DIALOG), nullptr);
            EXPECT_EQ(module->keys, 1) << "the back key reaches the screen again";
        }
        module->removeFromParent();
        frames(1);
    }
}

// ---- with the tutorial runner on the hub ----

class AlertDialogGuideTest : public AlertDialogTest {
protected:
    // The hub comes first because the runner is its child, and boxes shown later choose the same
    // hub as parent. The runner's z of 100 decides which boxes lie above it.
    void SetUp() override {
        AlertDialogTest::SetUp();
        hub = ProbeForm::create(WINDOW_ID_GAME_LAYER);
        scene->addChild(hub);
        guide = UIGuideDialog::create();
        ASSERT_NE(guide, nullptr);
        hub->addChild(guide, 100);
        frames(1);
    }
    // Gives 0 when no step is active, so tests can compare ids without a null check.
    int currentItem() const {
        GuideItem* item = guide->getGuideStepItem();
        return item ? item->getItemID() : 0;
    }

    ProbeForm* hub = nullptr;
    UIGuideDialog* guide = nullptr;
};

TEST_F(AlertDialogGuideTest, RaceWarningsRegisterTheirYesButtonHalfASecondAfterBuilding) {
    struct Case {
        int msg, guideID;
    };
    // Each warning has its own step id, for example message 14 with 5002, and the step's target is
    // the Yes button.
    for (const Case& c : {Case{14, 5002}, Case{13, 6002}, Case{12, 7002}}) {
        SCOPED_TRACE(c.msg);
        guide->enableGuide();
        AlertDialog* box = AlertDialog::createDialog(c.msg, true, nullptr);
        box->show();
        // One frame before half a second nothing may be registered, so the id is still 0; the next
        // frame must fill it in.
        run(0.5f - 1.0f / 60);
        EXPECT_EQ(guide->getStepRect(c.guideID).guideItemID, 0);
        frames(1);
        GameGuideStruct target = guide->getStepRect(c.guideID);
        EXPECT_EQ(target.guideItemID, c.guideID);
        ASSERT_NE(target.guideItem, nullptr);
        EXPECT_EQ(target.guideItem->getItemID(), c.guideID);
        EXPECT_EQ(target.targetRect, GTools::getInstance()->toWorldRect(box->getYesButton()));
        EXPECT_EQ(target.slideToRect, eng::Rect());
        // Both are undone so the next warning starts without a box on the hub and with the guide
        // switched off.
        box->removeFromParent();
        guide->disableGuide();
    }
}

TEST_F(AlertDialogGuideTest, TiredHorseWarningIsAnsweredThroughTheTutorial) {
    AlertDialog* box = ask(14, true);
    guide->startGameGuide(5);  // 5001 a text board after 0.3 s, 5002 the box's Yes
    // Covers the 0.3 s before the text board and the half second the box needs to register its Yes
    // button; without that target the next step would have nothing to point at.
    run(0.9f);
    tap(eng::Vec2(40, 600));  // the text board takes the tap
    frames(2);
    ASSERT_EQ(currentItem(), 5002);

    tap(centreOf(box->getNoButton()));  // masked
    // Longer than the closing animation, so if the tap had got through to No, its answer would
    // have arrived by now.
    run(0.4f);
    EXPECT_TRUE(answers.empty());
    tap(centreOf(box->getYesButton()));
    run(0.35f);
    EXPECT_EQ(answers, std::vector<AlertDialogButtonEnum>{ALERT_BUTTON_YES});
    EXPECT_FALSE(guide->isGuideEnable());  // the step ran to its end
}

TEST_F(AlertDialogGuideTest, AnyButtonOfATutorialBoxAdvancesTheTutorialOnce) {
    AlertDialog* box = ask(13, true);
    guide->startGameGuide(5);
    run(0.4f);
    ASSERT_EQ(currentItem(), 5001);
    // The handler is called directly because the runner would take a real tap during this step.
    // The current step is the text board, not the box's own, and No moves it on just as Yes would.
    box->onTouchButtonCallback(box->getNoButton(), TouchType::ENDED);
    EXPECT_EQ(currentItem(), 5002);
    // The second release replaces the answer, so Yes arrives in the end, but the tutorial must not
    // move on again.
    box->onTouchButtonCallback(box->getYesButton(), TouchType::ENDED);  // while closing
    EXPECT_EQ(currentItem(), 5002);
    run(0.35f);
    EXPECT_EQ(answers, std::vector<AlertDialogButtonEnum>{ALERT_BUTTON_YES});
}

TEST_F(AlertDialogGuideTest, LeaveQuestionLiesAboveTheMaskAndLeavesTheTutorialAlone) {
    guide->startGameGuide(5);
    run(0.4f);
    ASSERT_EQ(currentItem(), 5001);

    // Message 10 goes to z 100 like the runner and is added after it, so it is on top and gets the
    // tap first.
    AlertDialog* above = ask(10, true);
    EXPECT_EQ(above->getParent(), hub);
    tap(centreOf(above->getYesButton()));
    run(0.35f);
    EXPECT_EQ(answers, std::vector<AlertDialogButtonEnum>{ALERT_BUTTON_YES});
    EXPECT_TRUE(guide->isGuideEnable());
    EXPECT_EQ(currentItem(), 5001);

    // A box of another message lies beneath the runner, which takes the tap for itself.
    answers.clear();
    // Message 3 goes to z 10, below the runner's 100, so this tap never reaches OK and the box
    // stays open.
    AlertDialog* beneath = ask(3, false);
    tap(centreOf(beneath->getOKButton()));
    run(0.4f);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(beneath->getParent(), hub);
}

}  // namespace
