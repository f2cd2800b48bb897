// The games' common base: pause and game-over panels, muting, the back key, restart and quit.

#include <gtest/gtest.h>

#include "Classes/MiniGames/frame/mgframe_fixture.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "engine/actions/ActionManager.h"
#include "engine/ui/TextAtlas.h"

namespace {

using mgtest::MiniFrameTest;
using mgtest::ProbeGame;

// A bare game layer is put in its own scene over the host's, and its pause and game-over panels
// are driven by back key, taps and direct calls. The tests then read the layer's state, the
// widgets, the volumes, the sounds played and the results handed back. Panels pop in over time, so
// a test runs about 1.4 s before it taps a button. Leaving a play takes effect in two steps: the
// handler acts during the tap, and the running scene changes with the next frame.
class MiniBaseLayerTest : public MiniFrameTest {
protected:
    static void setVolumes(float music, float effects) {
        audio()->setBackgroundMusicVolume(music);
        audio()->setEffectsVolume(effects);
    }
    static bool paused(eng::Node* n) { return eng::Director::getInstance()->getScheduler()->isTargetPaused(n); }
    // Actions are kept by a manager apart from the scheduler, so a node's pause has to be looked
    // up in both places.
    static bool actionsPaused(eng::Node* n) {
        return eng::Director::getInstance()->getActionManager()->isTargetPaused(n);
    }
    // A missing widget, or one of another type, gives a text that matches no number, so the
    // comparison fails instead of a null pointer being used.
    static std::string atlasText(const std::string& name) {
        auto* a = dynamic_cast<eng::ui::TextAtlas*>(find(name));
        return a ? a->getString() : "<missing>";
    }
};

TEST_F(MiniBaseLayerTest, PauseMutesAndFreezesThePlayAndClosingGivesItBack) {
    ProbeGame* game = runGame(1);
    // Two different non-zero values, so that a volume left muted or swapped with the other would
    // be noticed.
    setVolumes(0.5f, 0.8f);
    // Lets the counter and the rotation get going; the values read next are the ones that must
    // stand still.
    frames(3);
    int ticks = game->ticks;
    float angle = game->actor->getRotation();

    backKey();  // state 0: opens the pause panel
    EXPECT_EQ(game->getPanelState(), MINI_PANEL_PAUSE);
    EXPECT_TRUE(game->isPaused());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.f);
    ASSERT_NE(game->getPausePanel(), nullptr);
    EXPECT_EQ(game->getPausePanel()->getParent(), running());  // over the layer, not in it
    // Half a second is long enough for the title to finish its pop-in, which shows that the panel
    // is not frozen with the play.
    frames(30);
    EXPECT_EQ(game->ticks, ticks);
    EXPECT_FLOAT_EQ(game->actor->getRotation(), angle);
    EXPECT_TRUE(actionsPaused(game->actor));
    // The panel animates while the play is frozen.
    EXPECT_FLOAT_EQ(find("Img_Title")->getScale(), 1.0f);

    backKey();  // state 1: closes it
    EXPECT_EQ(game->getPanelState(), MINI_PANEL_NONE);
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(game->getPausePanel(), nullptr);
    EXPECT_EQ(find("Panel_Pause"), nullptr);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.8f);
    frames(2);
    // The counter goes on from the frozen value, so the schedule was paused and not removed.
    EXPECT_GT(game->ticks, ticks);
    EXPECT_FALSE(paused(game->actor));
}

TEST_F(MiniBaseLayerTest, PausePanelPopsInWithItsCloseButtonOverThePauseButton) {
    ProbeGame* game = runGame(0);
    game->showPausePanel();
    eng::ui::Widget* close = find("Button_Close");
    ASSERT_NE(close, nullptr);
    // World positions are compared because the button sits inside the panel's own tree; (60, 580)
    // is the pause position that the probe game sets.
    EXPECT_EQ(worldPos(close), eng::Vec2(60, 580));
    eng::ui::Widget* center = find("Img_Center");
    EXPECT_EQ(worldPos(center), eng::Vec2(480, 320));
    EXPECT_FALSE(find("Panel_Board")->isCascadeOpacityEnabled());

    struct PopIn {
        const char* name;
        float delay;
    };
    // These start at scale 0 as soon as the panel is shown, before any frame has run.
    for (const PopIn& p : {PopIn{"Img_Title", 0.2f}, PopIn{"Button_Restart", 0.6f}, PopIn{"Button_Quit", 0.6f},
                           PopIn{"Button_Close", 0.8f}}) {
        EXPECT_FLOAT_EQ(find(p.name)->getScale(), 0.f) << p.name;
    }
    run(0.2f);
    // A tolerance is used here because the growth may already have taken its first tiny step.
    EXPECT_NEAR(find("Img_Title")->getScale(), 0.f, 1e-4);  // its growth starts now
    EXPECT_FLOAT_EQ(find("Button_Close")->getScale(), 0.f);
    // Brings the clock to 0.5 s, when the title is full size; the next 0.6 s bring it to 1.1 s,
    // when the close button is too.
    run(0.3f);
    EXPECT_FLOAT_EQ(find("Img_Title")->getScale(), 1.0f);
    run(0.6f);
    EXPECT_FLOAT_EQ(find("Button_Close")->getScale(), 1.0f);

    // The close button lies on the pause button: a tap there resumes, with the button sound.
    size_t clicks = miniPlays(12);
    ASSERT_TRUE(tapWidget("Button_Close"));
    // The audio history keeps earlier effects, so the count is compared with the one taken before
    // the tap.
    EXPECT_EQ(miniPlays(12), clicks + 1);
    EXPECT_EQ(game->getPanelState(), MINI_PANEL_NONE);
}

TEST_F(MiniBaseLayerTest, PanelAdStepsFollowTheHooks) {
    // The hooks append to this one list, so comparing it checks the order of the steps as well as
    // their presence.
    std::vector<std::string> calls;
    tools()->isShowRandomPopAvailableHook = [] { return true; };
    tools()->isNativeAdLoadedHook = [] { return true; };
    tools()->showPop1Hook = [&] { calls.push_back("pop1"); };
    tools()->showPop2Hook = [&] { calls.push_back("pop2"); };
    tools()->confirmPop2Hook = [&] { calls.push_back("confirm"); };
    tools()->showNativeAdHook = [&](eng::Rect) { calls.push_back("native"); };
    tools()->hideNativeAdHook = [&] { calls.push_back("hide"); };
    ProbeGame* game = runGame(0);

    game->showPausePanel();
    // The first pop-up comes with the call itself; the other steps follow while time runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"pop1"}));
    run(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"pop1", "native", "pop2", "confirm"}));
    game->resumeGame();
    EXPECT_EQ(calls.back(), "hide");

    // Rejecting pop-ups with native ads drops the native ad on both panels.
    calls.clear();
    tools()->isRejectPopAndNativeHook = [] { return true; };
    game->showPausePanel();
    run(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"pop1", "pop2", "confirm"}));
    game->resumeGame();
    calls.clear();
    game->showGameOverPanel();
    run(0.5f);
    // The game-over panel has no confirm step, which the pause panel had under the same hooks.
    EXPECT_EQ(calls, (std::vector<std::string>{"pop1", "pop2"}));
}

TEST_F(MiniBaseLayerTest, GameOverPanelByTheTarget) {
    struct Case {
        int game;
        int coins;
        bool won;
    };
    // Each game is tried exactly at its target and one coin below: 40 and 39, 20 and 19, 35 and
    // 34. Reaching the target counts as a win, and so does passing it, as with 90.
    const Case cases[] = {
        {0, 40, true}, {0, 39, false}, {1, 20, true}, {1, 19, false}, {2, 35, true}, {2, 34, false}, {2, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.game << " coins " << c.coins);
        ProbeGame* game = runGame(c.game, c.coins);
        // Sounds from earlier rounds stay in the history, so only the increase counts: one of
        // sound 20 for a win, one of 21 for a loss.
        size_t wins = miniPlays(20), losses = miniPlays(21);
        game->showGameOverPanel();
        EXPECT_EQ(game->getGameState(), kMiniGameStateOver);
        EXPECT_EQ(game->getPanelState(), MINI_PANEL_GAMEOVER);
        EXPECT_EQ(game->refreshes, 1);
        // Unlike the pause panel, the game-over panel does not set the paused flag.
        EXPECT_FALSE(game->isPaused());
        EXPECT_EQ(miniPlays(20) - wins, c.won ? 1u : 0u);
        EXPECT_EQ(miniPlays(21) - losses, c.won ? 0u : 1u);
        EXPECT_EQ(find("Img_Success_Title")->isVisible(), c.won);
        EXPECT_EQ(find("Img_Fail_Title")->isVisible(), !c.won);
        EXPECT_EQ(find("Label_Ticket_1")->isVisible(), c.won);
        EXPECT_EQ(find("Label_Ticket_2")->isVisible(), !c.won);
        // Both coin labels receive the number whatever the outcome; visibility decides which of
        // them the player sees.
        EXPECT_EQ(atlasText("Label_Ticket_1"), std::to_string(c.coins));
        EXPECT_EQ(atlasText("Label_Ticket_2"), std::to_string(c.coins));
        EXPECT_EQ(atlasText("Label_Ticket_3"), std::to_string(miniGameInfos[c.game].targetCoins));
        EXPECT_EQ(find("Button_Retry")->isVisible(), !c.won);
        EXPECT_TRUE(find("Button_Quit")->isVisible());
        if (c.won) {
            // With Retry hidden after a win, Quit stands in the middle of the board.
            EXPECT_FLOAT_EQ(find("Button_Quit")->getPositionX(), find("Panel_Board")->getContentSize().width / 2);
        }
        // At 0.9 s the target label is only starting to grow; it is full size by 1.2 s and the
        // quit button by 1.3 s.
        run(0.9f);
        EXPECT_NEAR(find("Label_Ticket_3")->getScale(), 0.f, 1e-4);
        EXPECT_FLOAT_EQ(find("Img_Bonus")->getScale(), 1.0f);
        run(0.3f);
        EXPECT_FLOAT_EQ(find("Label_Ticket_3")->getScale(), 1.0f);
        run(0.1f);
        EXPECT_FLOAT_EQ(find("Button_Quit")->getScale(), 1.0f);
    }
}

TEST_F(MiniBaseLayerTest, QuittingAtTheTargetEndsTheVisitWithOneFromEitherPanel) {
    for (bool fromPause : {false, true}) {
        SCOPED_TRACE(fromPause ? "pause panel" : "game-over panel");
        // Results are appended to a fixture member, so the first round's entry would otherwise
        // still be there in the second.
        results.clear();
        recordResults();
        ProbeGame* game = runGame(1, 20);
        if (fromPause) {
            game->showPausePanel();
        } else {
            game->showGameOverPanel();
        }
        run(1.4f);
        ASSERT_TRUE(tapWidget("Button_Quit"));
        // The result is handed over during the tap; the host's scene is back one frame later.
        EXPECT_EQ(results, std::vector<int>{1});
        frames(1);
        EXPECT_EQ(running(), scene);  // the host's scene again
    }
}

TEST_F(MiniBaseLayerTest, QuittingBelowTheTargetGoesBackToTheLoadingScreenAndTheList) {
    recordResults();
    // Set by hand because the test starts the game directly; the check below needs a flag that
    // quitting could have cleared.
    eng::UserDefault::getInstance()->setBoolForKey(kMiniHasRunKey, true);
    // One coin short of this game's target of 35, so quitting does not end the visit.
    ProbeGame* game = runGame(2, 34);
    game->showGameOverPanel();
    run(1.4f);
    ASSERT_TRUE(tapWidget("Button_Quit"));
    frames(1);
    EXPECT_TRUE(results.empty());
    EXPECT_NE(layerOf<MiniLoadingLayer>(), nullptr);
    EXPECT_TRUE(hasRunFlag());  // the visit goes on
    // Gives the loading screen time to make way for the game list.
    run(3.0f);
    EXPECT_NE(layerOf<MiniGame>(), nullptr);
}

TEST_F(MiniBaseLayerTest, VolumesComeBackOnlyFromThePausePanel) {
    struct Case {
        bool pause;
        bool restart;
        float music, effects;
    };
    // From the pause panel the saved volumes return; from the game-over panel nothing changes
    // (the game set them meanwhile: they stay).
    const Case cases[] = {
        {true, true, 0.5f, 0.8f}, {true, false, 0.5f, 0.8f}, {false, true, 0.3f, 0.2f}, {false, false, 0.3f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.pause ? "pause " : "game over ") << (c.restart ? "restart" : "quit"));
        // With 0 coins the target is missed, so the game-over panel offers Retry as well as Quit.
        ProbeGame* game = runGame(0, 0);
        setVolumes(0.5f, 0.8f);
        if (c.pause) {
            game->showPausePanel();
        } else {
            game->showGameOverPanel();
            // Changed after the panel has opened. A restore of the earlier 0.5 and 0.8 would
            // overwrite these values and show up below.
            setVolumes(0.3f, 0.2f);
        }
        run(1.4f);
        ASSERT_TRUE(tapWidget(c.restart ? (c.pause ? "Button_Restart" : "Button_Retry") : "Button_Quit"));
        if (c.restart) {
            EXPECT_EQ(game->restarts, 1);
        }
        // Read before the next frame, so the volumes have to be given back by the button's handler
        // and not by the scene change.
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.music);
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.effects);
        // Carries out the pending scene change, so the next round's runGame() sees the scene that
        // is really running.
        frames(1);
    }
}

TEST_F(MiniBaseLayerTest, BackKeyOnTheGameOverPanelQuits) {
    recordResults();
    ProbeGame* game = runGame(0, 45);
    game->showGameOverPanel();
    // No time has run since the panel opened: the back key works before the buttons have grown.
    backKey();
    EXPECT_EQ(results, std::vector<int>{1});
    // Pressed again before the scene has changed; a second result or a second pop would show in
    // the checks below.
    backKey();  // the keyboard went with the quit
    frames(1);
    EXPECT_EQ(running(), scene);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(MiniBaseLayerTest, ASecondQuitBeforeTheSceneGoesDoesNotPopTheHost) {
    recordResults();
    ProbeGame* game = runGame(1, 25);
    game->showGameOverPanel();
    run(1.4f);
    ASSERT_TRUE(tapWidget("Button_Quit"));
    ASSERT_TRUE(tapWidget("Button_Quit"));  // same frame: the scene has not switched yet
    frames(2);
    EXPECT_EQ(running(), scene);
    // One scene left means the host's own was not popped along with the module's.
    EXPECT_EQ(eng::Director::getInstance()->getSceneCount(), 1u);
    EXPECT_EQ(results, std::vector<int>{1});
}

// Quit at the target pops the module's scene at once; whatever else is let go in the same
// frame (a second finger) must find the latch set, or it would replace the host's scene.
TEST_F(MiniBaseLayerTest, ButtonsLetGoInOneFrameLeaveThePlayOnce) {
    // The three ways out: back to the host with a result, a fresh play, or the loading screen that
    // leads to the list.
    enum Outcome { kHostBack, kNewPlay, kList };
    struct Case {
        bool pause;  // else the game-over panel, below the target (at it, Retry is hidden)
        const char* first;
        const char* second;
        Outcome outcome;
    };
    // In each row the first button let go decides the outcome and the second must change nothing.
    // Quit gives different outcomes because the pause rows are played at the target and the others
    // one coin below.
    const Case cases[] = {
        {true, "Button_Quit", "Button_Restart", kHostBack},   {true, "Button_Restart", "Button_Quit", kNewPlay},
        {true, "Button_Restart", "Button_Restart", kNewPlay}, {false, "Button_Quit", "Button_Retry", kList},
        {false, "Button_Retry", "Button_Quit", kNewPlay},     {false, "Button_Retry", "Button_Retry", kNewPlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.pause ? "pause: " : "game over: ") << c.first << " + " << c.second);
        results.clear();
        recordResults();
        ProbeGame* game = runGame(1, c.pause ? 20 : 19);  // the target is 20
        eng::RefPtr<eng::Scene> module(running());        // held: its address is not reused
        if (c.pause) {
            game->showPausePanel();
        } else {
            game->showGameOverPanel();
        }
        run(1.4f);
        ASSERT_TRUE(find(c.first) && find(c.second));
        const eng::Vec2 a = worldPos(find(c.first)), b = worldPos(find(c.second));
        // The same name twice gives the same point, and one button is then tapped twice in a row.
        if (a == b) {  // one button twice: two taps before the switch
            tap(a);
            tap(b);
        } else {  // two fingers, let go together
            // Both fingers go down before either is lifted, so each button is already pressed when
            // the first release starts the leaving.
            dispatcher()->dispatchTouchBeganAt(0, a);
            dispatcher()->dispatchTouchBeganAt(1, b);
            dispatcher()->dispatchTouchEndedAt(0, a);
            dispatcher()->dispatchTouchEndedAt(1, b);
        }
        EXPECT_EQ(game->restarts, c.outcome == kNewPlay ? 1 : 0);
        frames(2);
        EXPECT_EQ(results, c.outcome == kHostBack ? std::vector<int>{MINI_RESULT_TARGET} : std::vector<int>{});
        // Back at the host one scene is left; otherwise the module's scene still lies over the
        // host's, which makes two.
        EXPECT_EQ(eng::Director::getInstance()->getSceneCount(), c.outcome == kHostBack ? 1u : 2u);
        if (c.outcome == kHostBack) {
            EXPECT_EQ(running(), scene);
        }
        if (c.outcome == kList) {
            EXPECT_NE(layerOf<MiniLoadingLayer>(), nullptr);
        }
        if (c.outcome == kNewPlay) {
            // Holds even though both plays are the same game, since a restart builds a new scene.
            EXPECT_NE(running(), module.get());
            ASSERT_NE(layerOf<ProbeGame>(), nullptr);  // the new play, over the host's scene
            EXPECT_EQ(layerOf<ProbeGame>()->getPanelState(), MINI_PANEL_NONE);
        }
    }
}

TEST_F(MiniBaseLayerTest, PausingTwiceKeepsThePlayersVolumes) {
    ProbeGame* game = runGame(0);
    setVolumes(0.5f, 0.8f);
    game->showPausePanel();
    // At this point the volumes are already 0. Saving them a second time would replace 0.5 and
    // 0.8, and resuming would leave the game silent.
    game->showPausePanel();  // the panel is rebuilt, the volumes saved once
    EXPECT_EQ(game->getPausePanel()->getParent(), running());
    size_t panels = 0;
    // Counts by name among the running scene's children, since the panel is attached there; a
    // first panel left behind would make it two.
    for (eng::Node* child : running()->getChildren()) panels += child->getName() == "Panel_Pause" ? 1 : 0;
    EXPECT_EQ(panels, 1u);
    game->resumeGame();
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.8f);
}

TEST_F(MiniBaseLayerTest, PanelsAreModalAndNoPauseOpensOverTheGameOverPanel) {
    ProbeGame* game = runGame(0, 0);
    int taps = 0;
    // Stands in for a game's own pause button, at the place where the panels must block touches.
    eng::ui::Widget* pauseButton = eng::ui::Widget::create();
    pauseButton->setContentSize(eng::Size(80, 80));
    pauseButton->setPosition(eng::Vec2(60, 580));
    pauseButton->setTouchEnabled(true);
    pauseButton->addTouchEventListener([&](eng::Ref*, eng::ui::Widget::TouchEventType t) {
        if (t == eng::ui::Widget::TouchEventType::ENDED) ++taps;
    });
    game->addChild(pauseButton);
    tap(eng::Vec2(60, 580));
    // Shows that the button does react without a panel, so the unchanged count later is due to the
    // panel.
    EXPECT_EQ(taps, 1);

    game->showGameOverPanel();
    run(1.4f);
    tap(eng::Vec2(60, 580));
    EXPECT_EQ(taps, 0 + 1);  // the panel takes the touch
    game->showPausePanel();  // what the game's pause button would do
    // The refused call must leave the game-over state as it was and build no pause panel.
    EXPECT_EQ(game->getPanelState(), MINI_PANEL_GAMEOVER);
    EXPECT_EQ(game->getPausePanel(), nullptr);
}

TEST_F(MiniBaseLayerTest, BrokenPanelLayoutIsLoggedAndTheBackKeyStillWorks) {
    eng::FileUtils::getInstance()->setSearchPaths({"empty"});  // no panel files found
    // Needed with the new search path, as a layout cached by an earlier test could still be served
    // and the load would not fail.
    eng::LayoutReader::purgeCache();
    ProbeGame* game = runGame(0);
    eng::ScopedLogCapture logs;
    game->showPausePanel();
    EXPECT_TRUE(logs.contains("Mini_Game_Pause.json"));
    EXPECT_EQ(game->getPausePanel(), nullptr);
    // The pause does not depend on the panel: without a layout the play is still frozen, and the
    // back key has to be able to free it.
    EXPECT_TRUE(game->isPaused());
    backKey();
    EXPECT_FALSE(game->isPaused());
}

TEST_F(MiniBaseLayerTest, DelayShowNodeStepsBySpeed) {
    ProbeGame* game = runGame(0);
    // Frames until full size: 9, 18 and 27 are 0.15, 0.3 and 0.45 s. A value outside the enum,
    // here 7, is treated as the normal speed.
    const std::pair<MINI_FORM_SHOW_SPEED, int> cases[] = {{MINI_FORM_SHOW_FAST, 9},
                                                          {MINI_FORM_SHOW_NORMAL, 18},
                                                          {MINI_FORM_SHOW_SLOW, 27},
                                                          {(MINI_FORM_SHOW_SPEED)7, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        eng::Node* node = eng::Node::create();
        // The node has to be in the running scene for its actions to advance.
        running()->addChild(node);
        game->delayShowNode(node, 0.f, c.first);
        EXPECT_FLOAT_EQ(node->getScale(), 0.f);
        // Stops one frame short, then runs two more to end one frame past the mark: for the fast
        // speed, not full size after 8 frames but full size after 10.
        frames(c.second - 1);
        EXPECT_NE(node->getScale(), 1.0f);
        frames(2);
        EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    }
}

}  // namespace
