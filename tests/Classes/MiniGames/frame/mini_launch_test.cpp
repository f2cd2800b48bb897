// Launching the module from a form, the loading screen, the list and the previews, and the
// result the host receives.

#include <gtest/gtest.h>

#include "Classes/MiniGames/frame/mgframe_fixture.h"
#include "GUI/BuySuccessForm.h"
#include "MiniGames/MiniGameHost.h"
#include "MiniGames/MiniGamePreview.h"
#include "MiniGames/MiniLoadingLayer.h"

namespace {

using formstest::ProbeForm;
using mgtest::MiniFrameTest;
using mgtest::ProbeGame;

// Plays whole visits from a form in the base scene: playMiniGame pushes the loading screen, which
// gives way to the list after 3 s, and previews and games follow from there. However a visit ends,
// the base scene returns, a win adds its coins, and the form's completion callback runs 0.1 s
// later. Scene changes take effect on the next frame, which is why taps and back keys are followed
// by frames(1). The tests in MiniScreensTest go round the launcher and push module scenes
// directly.
class MiniLaunchTest : public MiniFrameTest {
protected:
    // The order matters: the base set-up provides the scene that the form joins, the purge then
    // empties the hooks, and the launcher must be installed before a form calls playMiniGame.
    void SetUp() override {
        MiniFrameTest::SetUp();
        MiniGTools::purgeInstance();  // as at start-up: the launch fills every hook
        installMiniGameLauncher();
        form = ProbeForm::create(WINDOW_ID_HOME_FORM);
        scene->addChild(form);
    }
    // Launches from the form; the loading screen runs after one frame.
    void launch() {
        // done counts the completion callback instead of flagging it, so a callback that runs
        // twice shows up too.
        form->playMiniGame(false, [this] { ++done; });
        frames(1);
    }
    // Through the loading screen to the list.
    void toList() {
        run(3.0f);
        ASSERT_NE(layerOf<MiniGame>(), nullptr);
    }
    // Looks only at the form's direct children and gives null when no popup is open, which lets
    // tests assert its absence as well.
    BuySuccessForm* popup() const {
        for (eng::Node* child : form->getChildren()) {
            if (auto* p = dynamic_cast<BuySuccessForm*>(child)) return p;
        }
        return nullptr;
    }
    ProbeForm* form = nullptr;
    int done = 0;
};

TEST_F(MiniLaunchTest, LaunchFillsEveryHookButTheBannersAndPushesTheLoadingScreen) {
    // The flag starts out true, so finding it false below proves that the launch cleared it.
    eng::UserDefault::getInstance()->setBoolForKey(kMiniHasRunKey, true);  // from an earlier visit
    activity.clearCalls();
    launch();
    EXPECT_EQ(activity.countCalls("censusEventTimes"), 1u);  // "UMEVENT_MINIGAME", once
    MiniGTools* t = tools();
    EXPECT_TRUE(t->isSoundEnabledHook && t->isNativeAdLoadedHook && t->isShowAdLeaveGameHook && t->showNativeAdHook &&
                t->hideNativeAdHook && t->showLoadingNativeAdHook && t->showPop1Hook && t->showPop2Hook &&
                t->confirmPop2Hook && t->showNormalPopAdHook && t->hidePopAdHook && t->isRejectPopAndNativeHook &&
                t->isShowRandomPopAvailableHook && t->resultCallback);
    // With these two left empty, the module's banner calls do nothing.
    EXPECT_FALSE(t->showBannerAdHook);
    EXPECT_FALSE(t->hideBannerAdHook);
    EXPECT_TRUE(t->isSoundEnabled());
    EXPECT_FALSE(t->isShowAdLeaveGame());
    EXPECT_FALSE(t->isNativeAdLoaded());
    EXPECT_FALSE(t->isRejectPopAndNative());
    EXPECT_TRUE(t->isShowRandomPopAvailable());
    activity.clearCalls();
    t->hideNativeAd();
    t->hidePopAd();
    EXPECT_EQ(activity.countCalls("hideNativeAd"), 1u);
    // hidePopAd reaches the activity under the name "ExitAD", so that is the name to count.
    EXPECT_EQ(activity.countCalls("ExitAD"), 1u);

    EXPECT_NE(layerOf<MiniLoadingLayer>(), nullptr);
    // The module's scene is pushed over the form's scene, not put in its place, so the form stops
    // running but survives for the return.
    EXPECT_EQ(eng::Director::getInstance()->getSceneCount(), 2u);
    EXPECT_FALSE(hasRunFlag());  // a new visit
    EXPECT_FALSE(form->isRunning());

    // Switched after the launch: the hook asks SoundManage at each call and keeps no copy of the
    // answer.
    SoundManage::getInstance()->setSoundOn(false);
    EXPECT_FALSE(t->isSoundEnabled());  // the host's switch, read live
}

// Both ways out run in one test, so the second pass also shows that the module opens again after a
// finished visit.
TEST_F(MiniLaunchTest, LeavingTheListAtOnceReportsNoGameByButtonOrBackKey) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        done = 0;
        launch();
        toList();
        if (byKey) {
            backKey();
        } else {
            ASSERT_TRUE(tapWidget("Button_Close"));
        }
        frames(1);
        EXPECT_EQ(running(), scene);
        EXPECT_TRUE(form->isRunning());
        EXPECT_EQ(coins(), 0);
        // 0.1 s is six frames. Five pass here with no callback, and the sixth brings it.
        run(0.1f - 1.f / 60);
        EXPECT_EQ(done, 0);
        frames(1);
        EXPECT_EQ(done, 1);  // 0.1 s after the module closed, where the launcher restarts its music
        EXPECT_EQ(popup(), nullptr);
    }
}

TEST_F(MiniLaunchTest, WinningAGameAddsExactlyOneHundredFiftyCoinsWithThePopup) {
    // Starting from 10 separates adding from setting: 10 + 150 gives 160.
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 10);
    launch();
    toList();
    eng::UserDefault::getInstance()->setBoolForKey(kMiniHasRunKey, true);  // as the start button does
    // The reward does not grow with the score. These 400 coins against a target of 40 earn 150,
    // the same as 35 against 35 in the second-launch test.
    ProbeGame* game = runGame(0, 400);                                     // far above the target of 40
    game->showGameOverPanel();
    backKey();
    frames(1);
    // The coins are already saved one frame after the back key, while the popup and the callback
    // come only after the further 0.1 s.
    EXPECT_EQ(coins(), 160);
    EXPECT_EQ(running(), scene);
    run(0.1f);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getLocalZOrder(), 10);
    EXPECT_EQ(done, 1);
}

TEST_F(MiniLaunchTest, QuittingBelowTargetThenClosingTheListReportsAGameWasPlayed) {
    launch();
    toList();
    eng::UserDefault::getInstance()->setBoolForKey(kMiniHasRunKey, true);
    // 3 coins against the target of 20 for index 1, so leaving this game must not count as a win.
    ProbeGame* game = runGame(1, 3);
    game->showPausePanel();
    // The back key acts by the open panel: on the pause panel it resumes, on the game-over panel
    // it leaves the game.
    backKey();  // resume
    game->showGameOverPanel();
    backKey();  // quit below the target: loading screen, then the list
    frames(1);
    ASSERT_NE(layerOf<MiniLoadingLayer>(), nullptr);
    toList();
    ASSERT_TRUE(tapWidget("Button_Close"));
    frames(1);
    run(0.1f);
    EXPECT_EQ(running(), scene);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(popup(), nullptr);
}

// Takes the route of a real player, with a real game in place of the probe, so here the start
// button itself has to set the run flag.
TEST_F(MiniLaunchTest, AGameStartedFromThePreviewAndQuitBelowTargetEndsTheVisitWithZero) {
    launch();
    toList();
    // Item names count from 1 and game indexes from 0, so "Item_1" opens index 0.
    ASSERT_TRUE(tapWidget("Item_1"));  // hit the mouse
    frames(1);
    ASSERT_TRUE(tapWidget("Button_Start"));
    frames(1);
    MiniBaseLayer* game = layerOf<MiniBaseLayer>();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(hasRunFlag());
    backKey();  // the pause panel, whatever the game is doing
    EXPECT_EQ(game->getPanelState(), MINI_PANEL_PAUSE);
    run(1.0f);
    ASSERT_TRUE(tapWidget("Button_Quit"));  // no coins yet: below the target
    frames(1);
    ASSERT_NE(layerOf<MiniLoadingLayer>(), nullptr);
    toList();
    ASSERT_TRUE(tapWidget("Button_Close"));
    frames(1);
    run(0.1f);
    EXPECT_EQ(running(), scene);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(MiniLaunchTest, ASecondLaunchReportsOnlyItsOwnVisit) {
    launch();
    toList();
    backKey();
    frames(1);
    run(0.1f);
    EXPECT_EQ(done, 1);

    tools()->isSoundEnabledHook = nullptr;  // whatever the first visit left, the launch refills
    launch();
    EXPECT_TRUE(tools()->isSoundEnabledHook);
    toList();
    eng::UserDefault::getInstance()->setBoolForKey(kMiniHasRunKey, true);
    // 35 is exactly the target for index 2, so reaching the target is enough and it need not be
    // passed.
    ProbeGame* game = runGame(2, 35);
    game->showGameOverPanel();
    backKey();
    frames(1);
    run(0.1f);
    EXPECT_EQ(done, 2);
    // The first visit earned nothing, so a total of 150 means that one reward was paid, for the
    // second visit only.
    EXPECT_EQ(coins(), 150);
}

TEST_F(MiniLaunchTest, LaunchesWhileAVisitIsOpenAreIgnored) {
    auto* other = ProbeForm::create(WINDOW_ID_NAV_MENU_FORM);
    scene->addChild(other);
    int otherDone = 0;
    auto launchOther = [&] { other->playMiniGame(false, [&otherDone] { ++otherDone; }); };
    activity.clearCalls();
    form->playMiniGame(false, [this] { ++done; });
    // The first push waits for the next frame and the base scene is still running, so the refusal
    // cannot rest on which scene is on screen.
    launchOther();  // a second button in the same frame
    frames(1);
    EXPECT_EQ(eng::Director::getInstance()->getSceneCount(), 2u);
    // A refused launch is not counted as an event either.
    EXPECT_EQ(activity.countCalls("censusEventTimes"), 1u);
    toList();
    launchOther();  // still open
    frames(1);
    EXPECT_EQ(eng::Director::getInstance()->getSceneCount(), 2u);

    backKey();
    frames(1);
    run(0.1f);
    EXPECT_EQ(running(), scene);
    EXPECT_EQ(done, 1);
    // The refused form's callback is dropped, not kept for when the open visit ends.
    EXPECT_EQ(otherDone, 0);
    launchOther();  // the visit is over: the module opens again
    frames(1);
    EXPECT_NE(layerOf<MiniLoadingLayer>(), nullptr);
}

TEST_F(MiniLaunchTest, LoadingScreenTicksItsDotsIgnoresTheBackKeyAndAlwaysLeadsToTheList) {
    launch();
    MiniLoadingLayer* loading = layerOf<MiniLoadingLayer>();
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(loading->getLoadingDots().size(), 3u);
    EXPECT_EQ(worldPos(find("Image_Loading")), eng::Vec2(480, 320));
    auto shown = [&] {
        int n = 0;
        for (eng::ui::Widget* d : loading->getLoadingDots()) n += d->isVisible() ? 1 : 0;
        return n;
    };
    // Dots after 0.2, 0.4, 0.6, 0.8 and 1.0 s.
    for (int expected : {0, 1, 2, 3, 0, 1}) {
        run(0.2f);
        EXPECT_EQ(shown(), expected);
    }
    // False means that nothing took the key. Neither the key nor a tap in the middle of the screen
    // may shorten the wait.
    EXPECT_FALSE(backKey());
    tap(eng::Vec2(480, 320));
    EXPECT_EQ(layerOf<MiniLoadingLayer>(), loading);
    // Stops one frame short of the full 3 s, so the next frame alone must bring the list.
    run(3.0f - 1.2f - 1.f / 60);
    EXPECT_EQ(layerOf<MiniGame>(), nullptr);
    frames(1);
    EXPECT_NE(layerOf<MiniGame>(), nullptr);
}

TEST_F(MiniLaunchTest, ListRowHoldsTheThreeGamesAcrossTheWindow) {
    launch();
    toList();
    // In the 960-wide window these are 192, 480 and 768.
    const float xs[] = {0.2f * 960, 0.5f * 960, 0.8f * 960};
    for (int i = 0; i < kMiniGameCount; ++i) {
        SCOPED_TRACE(i);
        auto* item = dynamic_cast<eng::ui::ImageView*>(find("Item_" + std::to_string(i + 1)));
        ASSERT_NE(item, nullptr);
        // The tag holds the zero-based game index, one less than the number in the item's name.
        EXPECT_EQ(item->getTag(), i);
        EXPECT_FLOAT_EQ(item->getPositionX(), xs[i]);
        EXPECT_EQ(item->getRenderFile(), miniGameInfos[i].listImage);
    }
    EXPECT_FLOAT_EQ(find("Button_Close")->getPositionX(), 960 - 40 - 10);
    EXPECT_FLOAT_EQ(find("ListView_Items")->getContentSize().height, 640 - 100);
}

TEST_F(MiniLaunchTest, ListPressGrowsAndACancelledPressOpensNothing) {
    launch();
    toList();
    eng::ui::Widget* item = find("Item_2");
    eng::Vec2 at = worldPos(item);
    dispatcher()->dispatchTouchBeganAt(0, at);
    EXPECT_FLOAT_EQ(item->getScale(), 1.1f);
    // Sliding down to y = 10 takes the finger off the item before it lifts, which cancels the
    // press: the scale returns to 1 and the list stays open.
    dispatcher()->dispatchTouchMovedAt(0, eng::Vec2(at.x, 10));
    dispatcher()->dispatchTouchEndedAt(0, eng::Vec2(at.x, 10));
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    frames(1);
    EXPECT_NE(layerOf<MiniGame>(), nullptr);

    // Sound 12 may have played before, so the tap is measured as one more than the count so far.
    size_t clicks = miniPlays(12);
    tap(at);
    EXPECT_EQ(miniPlays(12), clicks + 1);
    frames(1);
    MiniGamePreview* preview = layerOf<MiniGamePreview>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getGameIndex(), 1);
    auto* picture = dynamic_cast<eng::ui::ImageView*>(find("Image_Game"));
    auto* title = dynamic_cast<eng::ui::ImageView*>(find("Image_Name_Title"));
    ASSERT_TRUE(picture && title);
    EXPECT_EQ(picture->getRenderFile(), miniGameInfos[1].previewImage);
    EXPECT_EQ(title->getRenderFile(), miniGameInfos[1].titleImage);
}

TEST_F(MiniLaunchTest, BackKeyOnAPreviewReturnsThroughTheLoadingScreenWithoutEndingTheVisit) {
    launch();
    toList();
    tapWidget("Item_3");
    frames(1);
    ASSERT_NE(layerOf<MiniGamePreview>(), nullptr);
    // The launch cleared this flag. Setting it again shows whether the way back through the
    // loading screen clears it too; it must not, as the visit goes on.
    eng::UserDefault::getInstance()->setBoolForKey(kMiniHasRunKey, true);
    backKey();
    frames(1);
    EXPECT_NE(layerOf<MiniLoadingLayer>(), nullptr);
    EXPECT_TRUE(hasRunFlag());
    run(3.0f - 1.f / 60);
    EXPECT_EQ(layerOf<MiniGame>(), nullptr);
    frames(1);
    ASSERT_NE(layerOf<MiniGame>(), nullptr);
    // Only the back key on the list itself ends the visit, so done reaches 1 here and not after
    // the key on the preview.
    backKey();
    frames(1);
    run(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(running(), scene);
}

TEST_F(MiniLaunchTest, StartingAGamePreloadsTheSoundsAndMarksTheVisit) {
    for (int index = 0; index < kMiniGameCount; ++index) {
        SCOPED_TRACE(index);
        eng::Director::getInstance()->replaceScene(MiniGamePreview::createScene(index));
        // The replacement waits for a frame, so on the first pass the base scene is still running
        // and a preview is pushed as well. On later passes a game is running and the replacement
        // is enough.
        if (running() == scene) eng::Director::getInstance()->pushScene(MiniGamePreview::createScene(index));
        frames(1);
        // Flag and audio record are cleared on every pass, so what is checked afterwards comes
        // from this start and not from the game before.
        eng::UserDefault::getInstance()->setBoolForKey(kMiniHasRunKey, false);
        audio()->reset();
        ASSERT_TRUE(tapWidget("Button_Start"));
        frames(1);
        MiniBaseLayer* game = layerOf<MiniBaseLayer>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getGameIndex(), index);
        EXPECT_TRUE(hasRunFlag());
        // One music row and one effect row stand for both kinds; they are expected for each game,
        // whichever index was started.
        EXPECT_TRUE(audio()->isPreloaded(musicDatas[17].androidFile));
        EXPECT_TRUE(audio()->isPreloaded(musicDatas[0].androidFile));
    }
}

}  // namespace

namespace {

// Uses the plain fixture without form or launcher, so results are read from recordResults and not
// from coins or popups.
class MiniScreensTest : public mgtest::MiniFrameTest {};

TEST_F(MiniScreensTest, MissingLayoutsAreLoggedAndTheVisitCanStillEnd) {
    eng::FileUtils::getInstance()->setSearchPaths({"empty"});  // no module file found
    // A layout read earlier would still be served from the cache, and the missing files would go
    // unnoticed.
    eng::LayoutReader::purgeCache();
    recordResults();
    // Capturing starts before the scene is built, so messages logged while it is being created are
    // caught as well.
    eng::ScopedLogCapture logs;
    eng::Director::getInstance()->pushScene(MiniGame::loadMiniGame(true));
    frames(1);
    EXPECT_TRUE(logs.contains("Mini_UI_Loading.json"));
    run(3.0f);
    ASSERT_NE(layerOf<MiniGame>(), nullptr);
    EXPECT_TRUE(logs.contains("Mini_UI_List.json"));
    // The back key still ends the visit when the layout, and with it the close button, did not
    // load. Exactly one result arrives.
    backKey();
    frames(1);
    EXPECT_EQ(results, std::vector<int>{MINI_RESULT_NONE});
    EXPECT_EQ(running(), scene);
}

// Index 5 is past the three games. The preview still opens and its start button can be tapped, but
// the tap changes neither the scene nor the run flag.
TEST_F(MiniScreensTest, AnUnknownGameIndexStartsNothing) {
    eng::Director::getInstance()->pushScene(MiniGamePreview::createScene(5));
    frames(1);
    ASSERT_TRUE(tapWidget("Button_Start"));
    frames(1);
    EXPECT_NE(layerOf<MiniGamePreview>(), nullptr);
    EXPECT_FALSE(hasRunFlag());
}

}  // namespace
