// The form services screens use: button lock and press effects, pop-up open and close
// animations, pop-in, delays bound to nodes, saved home positions and widget helpers.

#include <gtest/gtest.h>

#include "Classes/GUI/forms/forms_fixture.h"
#include "Core/JorUtils.h"
#include "Core/NodeUserData.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace {

using formstest::ProbeForm;

// Runs the helper methods of one form, which SetUp() creates anew and puts in the scene so that
// its actions and delays advance. addPanel() supplies the touchable nodes they work on, and
// addPopupLayout() the nested layout whose panel and board the open and close animations look up
// by name. Timing is checked in frames of 1/60 s, in several tests one frame before a change is
// due and again on the frame itself. Closing can destroy the form, so those tests afterwards ask
// UIManager for it instead of using the pointer.
class FormServicesTest : public formstest::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = ProbeForm::create(WINDOW_ID_GAME_LAYER);
        scene->addChild(form);
    }

    // A touchable panel of the form, 100 x 100 with its lower left corner at `origin`.
    eng::ui::Layout* addPanel(const eng::Vec2& origin, const std::string& name = "") {
        auto* w = eng::ui::Layout::create();
        w->setContentSize(eng::Size(100, 100));
        w->setPosition(origin);
        w->setName(name);
        w->setTouchEnabled(true);
        form->addChild(w);
        return w;
    }

    // A pop-up layout: a root holding "Panel_Game" holding the board "Img_Center".
    eng::Node* addPopupLayout() {
        auto* root = eng::ui::Layout::create();
        auto* panel = eng::ui::Layout::create();
        panel->setName("Panel_Game");
        board = eng::ui::ImageView::create();
        board->setName("Img_Center");
        panel->addChild(board);
        root->addChild(panel);
        form->addChild(root);
        return root;
    }

    ProbeForm* form = nullptr;
    eng::ui::ImageView* board = nullptr;
};

TEST_F(FormServicesTest, ButtonLockedForHalfASecondAfterEachRelease) {
    auto* button = addPanel(eng::Vec2(100, 100));
    int fired = 0;
    button->addTouchEventListener([&](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        // A tap also sends a began event, so without this check a single tap would lock and count
        // twice.
        if (type != eng::ui::Widget::TouchEventType::ENDED) return;
        form->delayEnableWidget(button, 0.5f);
        ++fired;
    });
    const eng::Vec2 on(150, 150);
    tap(on);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(button->isTouchEnabled());
    // At 0.4 s the lock still holds. The tap is swallowed and does not restart the wait, so
    // another 0.1 s completes the half second.
    run(0.4f);
    tap(on);
    EXPECT_EQ(fired, 1);
    run(0.1f);
    EXPECT_TRUE(button->isTouchEnabled());
    tap(on);
    EXPECT_EQ(fired, 2);
}

TEST_F(FormServicesTest, PressEffectSquashesThenRunsItsCallback) {
    auto* node = addPanel(eng::Vec2::ZERO);
    int after = 0;
    form->ButtonAction(node, [&after] { ++after; });
    // The effect has three steps of 0.1 s: wide at 1.3 x 0.7, tall at 0.7 x 1.3, then back to 1 x
    // 1. The callback may not come before the last one has ended.
    run(0.1f);
    EXPECT_NEAR(node->getScaleX(), 1.3f, 1e-3);
    EXPECT_NEAR(node->getScaleY(), 0.7f, 1e-3);
    run(0.1f);
    EXPECT_NEAR(node->getScaleX(), 0.7f, 1e-3);
    EXPECT_NEAR(node->getScaleY(), 1.3f, 1e-3);
    EXPECT_EQ(after, 0);
    run(0.1f);
    // One spare frame lets the sequence get past its last scaling step to the callback.
    frames(1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.f);
    EXPECT_EQ(after, 1);
    form->ButtonAction(nullptr);  // ignored
}

TEST_F(FormServicesTest, OpenAnimationGrowsTheBoardAndPlaysItsSound) {
    eng::Node* root = addPopupLayout();
    form->showFormAction(root, "Panel_Game", "Img_Center", 1.0f);
    EXPECT_EQ(effectPlays(RES_SOUND_ID_FORM_OPEN), 1u);
    // The scale drops to 0 within the call itself, so the board does not flash at full size before
    // the first frame. It then overshoots to 1.05 at 0.1 s and settles at 1 at 0.2 s.
    EXPECT_FLOAT_EQ(board->getScale(), 0.f);
    run(0.1f);
    EXPECT_NEAR(board->getScale(), 1.05f, 1e-3);
    run(0.1f);
    EXPECT_NEAR(board->getScale(), 1.f, 1e-3);

    form->showFormAction(root, "Panel_Game", "Img_Missing", 1.0f);  // only the sound
    EXPECT_EQ(effectPlays(RES_SOUND_ID_FORM_OPEN), 2u);
}

TEST_F(FormServicesTest, CloseAnimationReportsWithTheBoardThenRemovesTheForm) {
    eng::Node* root = addPopupLayout();
    eng::Node* closedWith = nullptr;
    bool attachedWhenReported = false;
    form->closeFormAction(root, true, "Panel_Game", "Img_Center", [&](eng::Node* n) {
        closedWith = n;
        // Taken inside the callback because the form is removed right after it; this pins the
        // order of report first, removal second.
        attachedWhenReported = form->getParent() != nullptr;
    });
    EXPECT_EQ(effectPlays(RES_SOUND_ID_FORM_CLOSE), 1u);
    EXPECT_FLOAT_EQ(board->getScale(), 0.8f);
    run(0.1f);
    EXPECT_NEAR(board->getScale(), 1.05f, 1e-3);
    // 0.1 + 0.2 s less one frame: the report must still be missing here and arrive with the next
    // frame.
    run(0.2f - 1.0f / 60);
    EXPECT_EQ(closedWith, nullptr);
    frames(1);  // 0.3 s after the start
    // Compares addresses and reads nothing through them, since the board went together with its
    // form.
    EXPECT_EQ(closedWith, board);
    EXPECT_TRUE(attachedWhenReported);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_GAME_LAYER), nullptr);  // gone
}

TEST_F(FormServicesTest, CloseAnimationWithoutRemovingTheFormRemovesTheBoardsPanel) {
    eng::Node* root = addPopupLayout();
    // Keeps the panel alive after it is taken out of the tree, so that its parent can still be
    // asked below.
    eng::RefPtr<eng::Node> panel(board->getParent());
    // False spares the form and removes the board's panel instead; a null callback must be
    // accepted.
    form->closeFormAction(root, false, "Panel_Game", "Img_Center", nullptr);
    run(0.35f);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(eng::ui::findNodeByName(root, "Panel_Game"), nullptr);
    EXPECT_EQ(form->getParent(), scene);
}

TEST_F(FormServicesTest, CloseAnimationWithoutItsBoardOnlyPlaysTheSound) {
    eng::Node* root = addPopupLayout();
    bool reported = false;
    form->closeFormAction(root, true, "Panel_Game", "Img_Missing", [&](eng::Node*) { reported = true; });
    // Far longer than the 0.3 s of a normal close. Without a board there is no animation to end,
    // so neither the report nor the requested removal happens.
    run(1.f);
    EXPECT_EQ(effectPlays(RES_SOUND_ID_FORM_CLOSE), 1u);
    EXPECT_FALSE(reported);
    EXPECT_EQ(form->getParent(), scene);
}

TEST_F(FormServicesTest, CloseCallbackMayRemoveTheFormItself) {
    eng::Node* root = addPopupLayout();
    int reports = 0;
    form->closeFormAction(root, true, "Panel_Game", "Img_Center", [&](eng::Node*) {
        ++reports;
        // The close was asked to remove the form too, so after this callback it must cope with a
        // form that has already gone, and must not report again.
        form->removeFromParent();
    });
    run(0.5f);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_GAME_LAYER), nullptr);
}

TEST_F(FormServicesTest, PopInTakesThreeStepsOfItsSpeedAfterTheDelay) {
    struct Case {
        int speed;
        int stepFrames;
    };
    const Case cases[] = {{0, 3}, {1, 6}, {2, 9}, {7, 6}};  // 0.05, 0.1, 0.15 s; unknown speeds 0.1 s
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        auto* node = addPanel(eng::Vec2::ZERO);
        // Starting from 0.5 shows that the helper sets the scale to 0 itself, and that the pop-in
        // ends at 1 and not at the earlier scale.
        node->setScale(0.5f);
        form->delayShowNode(node, 0.2f, static_cast<FORM_SHOW_SPEED>(c.speed), false);
        EXPECT_FLOAT_EQ(node->getScale(), 0.f);
        run(0.2f);
        EXPECT_NEAR(node->getScale(), 0.f, 1e-3);
        // For speed 2 a step is 9 frames: the scale peaks at 1.3 after 9, is not yet 1 after 26
        // and reaches it on frame 27.
        frames(c.stepFrames);
        EXPECT_NEAR(node->getScale(), 1.3f, 1e-3);
        frames(2 * c.stepFrames - 1);
        EXPECT_NE(node->getScale(), 1.f);
        frames(1);
        EXPECT_NEAR(node->getScale(), 1.f, 1e-4);
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(FormServicesTest, PopInEndsBreathingWhenAsked) {
    auto* node = addPanel(eng::Vec2::ZERO);
    form->delayShowNode(node, 0.f, FORM_SHOW_SPEED_NORMAL, true);
    // Three steps of 0.1 s complete the pop-in. The frame after them lets the breathing start, and
    // a second later the node is at its larger size of 1.1.
    run(0.3f);
    frames(1);
    run(1.f);
    EXPECT_NEAR(node->getScale(), 1.1f, 1e-2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // the endless breath
}

TEST_F(FormServicesTest, DelayExecuteLocksAWidgetUntilJustBeforeItsFunction) {
    auto* widget = addPanel(eng::Vec2::ZERO);
    bool touchableInside = false;
    int runs = 0;
    form->delayExecute(widget, 0.5f, [&] {
        // Read inside the function because the order matters: touch must be back before the
        // function runs, so that the function may lock the widget again.
        touchableInside = widget->isTouchEnabled();
        ++runs;
    });
    EXPECT_FALSE(widget->isTouchEnabled());
    run(0.5f - 1.0f / 60);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(widget->isTouchEnabled());
    frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(touchableInside);

    // A plain node's touch is not touched; nor is a widget that took no touches before.
    auto* image = eng::ui::ImageView::create();
    form->addChild(image);
    form->delayExecute(image, 0.1f, nullptr);
    form->delayExecute(form, 0.1f, [&] { ++runs; });
    run(0.2f);
    // Unlocking gives back the earlier state and does not simply switch touch on: the image took
    // no touches before and takes none now.
    EXPECT_FALSE(image->isTouchEnabled());
    // One run from the first delay and one from the form's; the delay with a null function ends
    // without doing anything.
    EXPECT_EQ(runs, 2);
}

TEST_F(FormServicesTest, DelayDiesWithItsNode) {
    auto* widget = addPanel(eng::Vec2::ZERO);
    int runs = 0;
    eng::Node* passed = nullptr;
    form->delayExecuteWithNode(widget, 0.2f, [&](eng::Node* n) {
        passed = n;
        ++runs;
    });
    run(0.25f);
    EXPECT_EQ(passed, widget);
    form->delayExecute(widget, 0.2f, [&] { ++runs; });
    // The pending delay belongs to the widget and goes with it, so runs stays at the 1 from the
    // first delay.
    widget->removeFromParent();
    run(0.5f);
    EXPECT_EQ(runs, 1);
}

TEST_F(FormServicesTest, RestoreWidgetPositionReturnsHomeAtOnceOrOverTime) {
    auto* node = addPanel(eng::Vec2(500, 400));
    // The home position is kept as text in the node's user data, and pointToString() writes the
    // form that the restore reads back.
    NodeUserData::setText(node, jor::JorUtils::pointToString(eng::Vec2(100, 50)));
    form->restoreWidgetPosition(node, 0.f);
    EXPECT_EQ(node->getPosition(), eng::Vec2(100, 50));
    // With a duration of 0 the position is set directly, so no action is left running that could
    // move the node later.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->setPosition(300, 50);
    form->restoreWidgetPosition(node, 0.5f);
    run(0.25f);
    // Moving from 300 to 100 in 0.5 s, the node is halfway after 0.25 s, at 200.
    EXPECT_NEAR(node->getPositionX(), 200.f, 1.f);
    run(0.3f);
    EXPECT_EQ(node->getPosition(), eng::Vec2(100, 50));

    // Without a saved home the node stays where it is.
    auto* stray = addPanel(eng::Vec2(700, 500));
    eng::ScopedLogCapture logs;
    form->restoreWidgetPosition(stray, 0.f);
    EXPECT_EQ(stray->getPosition(), eng::Vec2(700, 500));
    EXPECT_TRUE(logs.contains("no saved home position"));
}

TEST_F(FormServicesTest, RestoreAndDisableWidgetComesBackUsable) {
    auto* widget = addPanel(eng::Vec2(600, 300));
    NodeUserData::setText(widget, "{100,100}");
    // The widget is spoiled on purpose: hidden, nearly transparent and carrying a child with tag
    // 1000. The restore has to undo all three.
    widget->setVisible(false);
    widget->setOpacity(20);
    widget->addChild(eng::Node::create(), 0, 1000);
    form->restoreAndDisableWidget(widget, 0.3f, 99.f);
    EXPECT_FALSE(widget->isTouchEnabled());
    run(0.2f);
    // 0.2 s into a move of 0.3 s the widget is still locked; the next 0.15 s take it past the end.
    EXPECT_FALSE(widget->isTouchEnabled());
    run(0.15f);
    EXPECT_EQ(widget->getPosition(), eng::Vec2(100, 100));
    EXPECT_TRUE(widget->isTouchEnabled());
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->getOpacity(), 255);
    EXPECT_EQ(widget->getChildByTag(1000), nullptr);
}

TEST_F(FormServicesTest, WidgetHelpersFindByNameAndIgnoreMissingNames) {
    auto* root = addPanel(eng::Vec2::ZERO, "root");
    auto* row = eng::ui::Layout::create();
    row->setName("Panel_Row");
    auto* dot = eng::ui::ImageView::create();
    dot->setName("Img_RedDot");
    row->addChild(dot);
    root->addChild(row);

    // The dot is a grandchild of root, so this helper searches deeper levels, unlike
    // hideSubNodeByName() below.
    form->hideSubWidgetByName(root, "Img_RedDot");
    EXPECT_FALSE(dot->isVisible());
    form->showSubWidgetByName(root, "Img_RedDot");
    EXPECT_TRUE(dot->isVisible());
    form->hideSubWidgetByName(root, "Img_Nothing");
    EXPECT_EQ(form->getChildWidgetByName(root, "Img_Nothing"), nullptr);
    EXPECT_EQ(form->getChildWidgetByName(root, "Img_RedDot"), dot);

    form->hideSubNodeByName(root, "Img_RedDot");  // not a direct child: untouched
    EXPECT_TRUE(dot->isVisible());
    form->hideWidgetItem(root);
    EXPECT_FALSE(row->isVisible());
    // isVisible() reports a node's own flag. Just the direct child was switched off, so the dot
    // keeps its flag although its row is hidden.
    EXPECT_TRUE(dot->isVisible());
    form->showWidgetItem(root);
    EXPECT_TRUE(row->isVisible());
}

TEST_F(FormServicesTest, RedDotHiddenForFiveSeconds) {
    auto* button = addPanel(eng::Vec2::ZERO);
    auto* dot = eng::ui::ImageView::create();
    dot->setName("Img_RedDot");
    button->addChild(dot);
    form->delayShowReddot(button);
    run(4.9f);
    EXPECT_FALSE(dot->isVisible());
    form->delayShowReddot(button);  // restarts the wait
    run(4.9f);
    // 9.8 s after the first call but 4.9 s after the second: without the restart the dot would
    // have come back at 5 s. The next 0.2 s bring it to 5.1 s.
    EXPECT_FALSE(dot->isVisible());
    run(0.2f);
    EXPECT_TRUE(dot->isVisible());
}

TEST_F(FormServicesTest, MissingParticleFileIsLoggedAndSkipped) {
    auto* widget = addPanel(eng::Vec2::ZERO);
    eng::ScopedLogCapture logs;
    EXPECT_EQ(form->addParticleOnNode("animation/none.plist", widget, eng::Vec2(1, 1), 3), nullptr);
    EXPECT_TRUE(logs.contains("animation/none.plist"));
    // A failed load must leave nothing half built on the widget, and the caller gets null to check
    // for.
    EXPECT_EQ(widget->getChildrenCount(), 0u);
}

}  // namespace
