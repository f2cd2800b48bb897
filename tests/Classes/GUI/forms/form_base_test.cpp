// The form base: registry, back key by window id, the tips observer, rewarded videos, the
// offer-wall reward and the mini-game launch.

#include <gtest/gtest.h>

#include "Classes/GUI/forms/forms_fixture.h"
#include "Core/JorSDK.h"
#include "GUI/BuySuccessForm.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace {

using formstest::ProbeForm;

// Drives forms through the paths that screens inherit: creating one registers it by window id,
// entering the scene installs its listeners, and leaving takes the key and tips listeners away
// again. Finished videos and offer-wall rewards are sent in through JorSDK and arrive on the next
// frame, while a mini-game answers through hooks that the test has captured. ProbeForm counts the
// calls it receives, and popupChild() finds a reward pop-up that came of them. A form that is used
// again after leaving the scene must be retained by the test, since the scene otherwise holds the
// last lasting reference.
class FormBaseTest : public formstest::FormsTest {};

// Looks at direct children, which is where a form's reward pop-up is attached, and returns the
// first match or null when there is none.
BuySuccessForm* popupChild(eng::Node* parent) {
    for (eng::Node* child : parent->getChildren()) {
        if (auto* popup = dynamic_cast<BuySuccessForm*>(child)) return popup;
    }
    return nullptr;
}

TEST_F(FormBaseTest, RegistryKeepsTheLatestLiveFormPerId) {
    UIManager* ui = UIManager::getInstance();
    auto* older = ProbeForm::create(WINDOW_ID_NAV_MENU_FORM);
    // The test's own reference decides when the form dies; without it, clearing the autorelease
    // pool further down would already destroy it.
    older->retain();
    EXPECT_EQ(ui->findForm(WINDOW_ID_NAV_MENU_FORM), older);
    EXPECT_EQ(older->getWindowID(), WINDOW_ID_NAV_MENU_FORM);

    auto* newer = ProbeForm::create(WINDOW_ID_NAV_MENU_FORM);
    newer->retain();
    EXPECT_EQ(ui->findForm(WINDOW_ID_NAV_MENU_FORM), newer);
    EXPECT_EQ(ui->findFormAs<ProbeForm>(WINDOW_ID_NAV_MENU_FORM), newer);
    // The id matches but the type does not, so the lookup gives null instead of a wrongly cast
    // pointer.
    EXPECT_EQ(ui->findFormAs<BuySuccessForm>(WINDOW_ID_NAV_MENU_FORM), nullptr);

    // Ids outside the table are neither stored nor found.
    ui->createForm(WINDOW_ID_NONE, newer);
    ui->createForm(static_cast<WINDOW_ID>(47), newer);
    EXPECT_EQ(ui->findForm(WINDOW_ID_NONE), nullptr);
    EXPECT_EQ(ui->findForm(static_cast<WINDOW_ID>(47)), nullptr);
    // The range has to be checked at both ends: -5 lies below the table and 47 above it.
    EXPECT_EQ(ui->findForm(static_cast<WINDOW_ID>(-5)), nullptr);

    // Drops the pool's references, so that each release() below destroys its form on the spot.
    eng::AutoreleasePool::getInstance()->clear();
    older->release();  // the older one's death leaves the newer one registered
    // The slot already belonged to the newer form when the older one died. Unregistering must
    // therefore compare the pointer before clearing; clearing by id alone would lose a live form.
    EXPECT_EQ(ui->findForm(WINDOW_ID_NAV_MENU_FORM), newer);
    newer->release();
    EXPECT_EQ(ui->findForm(WINDOW_ID_NAV_MENU_FORM), nullptr);
}

TEST_F(FormBaseTest, BackKeyActsByWindowIdAndIsAlwaysConsumed) {
    // The outcomes are told apart by their traces: GoBack posts the notification, Close calls the
    // form's close, Exit reaches the activity as "ExitAD", and Nothing leaves none of these but
    // still consumes the key.
    enum Act { GoBack, Close, Exit, Nothing };
    struct Case {
        int id;
        Act act;
    };
    // Raw numbers pin the mapping to the ids themselves. Id 36, for example, must post the
    // notification once, with no close and no "ExitAD".
    const Case cases[] = {
        {34, GoBack},  {35, GoBack},  {36, GoBack},  {37, GoBack},  {38, GoBack},  {41, GoBack},
        {42, GoBack},  {43, GoBack},  {11, Close},   {17, Close},   {23, Close},   {26, Close},
        {27, Close},   {30, Close},   {0, Exit},     {1, Exit},     {2, Nothing},  {12, Nothing},
        {13, Nothing}, {29, Nothing}, {33, Nothing}, {39, Nothing}, {44, Nothing}, {46, Nothing},
    };
    servicestest::ServicesTest::NotificationCounter goBack("ENotify_Finish_GoBackMenu");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window id " << c.id);
        // A hub-like form below that also listens: it must never see the key.
        auto* below = ProbeForm::create(WINDOW_ID_GAME_LAYER);
        scene->addChild(below, 0);
        auto* form = ProbeForm::create(static_cast<WINDOW_ID>(c.id));
        scene->addChild(form, 1);
        activity.clearCalls();
        // The counter runs on through the whole table, so each case compares with the value taken
        // just before its key.
        int posts = goBack.count;

        EXPECT_TRUE(backKey());
        EXPECT_EQ(form->keys, 1);
        EXPECT_EQ(below->keys, 0);
        EXPECT_EQ(goBack.count - posts, c.act == GoBack ? 1 : 0);
        EXPECT_EQ(form->closes, c.act == Close ? 1 : 0);
        EXPECT_EQ(activity.countCalls("ExitAD"), c.act == Exit ? 1u : 0u);

        // Both forms must go before the next round, or their key listeners would still be there to
        // take its key.
        scene->removeChild(form);
        scene->removeChild(below);
    }
}

TEST_F(FormBaseTest, OtherKeysAreLoggedAndPassOn) {
    auto* below = ProbeForm::create(WINDOW_ID_GAME_LAYER);
    scene->addChild(below, 0);
    // This form's id is the 36 in the expected log line. The back key would stop here, but another
    // key is counted by this form and then by the one below.
    auto* form = ProbeForm::create(WINDOW_ID_MODULE_FOODS_FORM);
    scene->addChild(form, 1);
    eng::ScopedLogCapture logs;
    dispatcher()->dispatchKeyReleased(eng::EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_TRUE(logs.contains("Form::onKeyReleased   _ID=36"));
    EXPECT_EQ(form->keys, 1);
    EXPECT_EQ(below->keys, 1);
}

TEST_F(FormBaseTest, FormWithBackKeyOffNeitherReceivesNorBlocksIt) {
    auto* below = ProbeForm::create(WINDOW_ID_MODULE_FOODS_FORM);
    scene->addChild(below, 0);
    // Although it lies on top at order 100, the overlay takes no part in key handling, so the form
    // beneath acts as if it were alone and posts its go-back notification.
    auto* overlay = ProbeForm::create(WINDOW_ID_UI_GUIDE_DIALOG, /*backKey=*/false);
    scene->addChild(overlay, 100);
    servicestest::ServicesTest::NotificationCounter goBack("ENotify_Finish_GoBackMenu");
    backKey();
    EXPECT_EQ(overlay->keys, 0);
    EXPECT_EQ(below->keys, 1);
    EXPECT_EQ(goBack.count, 1);
}

TEST_F(FormBaseTest, KeyListenerLivesOnlyWhileInTheScene) {
    auto* form = ProbeForm::create(WINDOW_ID_HOME_FORM);
    // Leaving the scene would otherwise destroy the form, and the test needs the same object for
    // its second entry.
    form->retain();
    scene->addChild(form);
    scene->removeChild(form);
    // False means that nobody consumed the key: the listener went when the form left the scene,
    // even though the form is still alive.
    EXPECT_FALSE(backKey());
    EXPECT_EQ(form->keys, 0);
    scene->addChild(form);  // re-entry installs a new one
    EXPECT_TRUE(backKey());
    EXPECT_EQ(form->keys, 1);
    scene->removeChild(form);
    form->release();
}

TEST_F(FormBaseTest, TipsFormRefreshesOnEveryEntryAndEveryPostWhileInTheScene) {
    auto* form = ProbeForm::create(WINDOW_ID_MODULE_HORSE_FORM, true, /*tips=*/true);
    form->retain();
    auto* plain = ProbeForm::create(WINDOW_ID_MODULE_CLEANING_FORM);
    scene->addChild(plain);
    auto post = [] { eng::NotificationCenter::getInstance()->postNotification("ENotify_RefreshTips"); };

    scene->addChild(form);
    // The entry itself refreshes once. Two posts bring the count to 3, the post sent while the
    // form is out of the scene adds nothing, and entering again makes it 4.
    EXPECT_EQ(form->tipRefreshes, 1);
    post();
    post();
    EXPECT_EQ(form->tipRefreshes, 3);
    scene->removeChild(form);
    post();
    EXPECT_EQ(form->tipRefreshes, 3);
    scene->addChild(form);
    EXPECT_EQ(form->tipRefreshes, 4);
    EXPECT_EQ(plain->tipRefreshes, 0);
    scene->removeChild(form);
    form->release();
}

TEST_F(FormBaseTest, BaseRefreshTipsOnlyLogs) {
    // A form without its own tips refresh, so the base version runs. The flag is set in the
    // constructor because it has to be on before the form enters the scene.
    struct Bare : Form {
        Bare() : Form(WINDOW_ID_MODULE_RACE_FORM) { _unlockTipsEnabled = true; }
    };
    // The struct has no create() of its own, so the two-step construction is done by hand: init()
    // first, then autorelease(), after which the scene holds the form.
    auto* bare = new Bare();
    bare->init();
    bare->autorelease();
    eng::ScopedLogCapture logs;
    scene->addChild(bare);
    EXPECT_TRUE(logs.contains("11"));
}

TEST_F(FormBaseTest, FinishedVideoRewardsOnlyTheFormThatAskedAndOnlyOnce) {
    auto* asker = ProbeForm::create(WINDOW_ID_LOGIN_REWARD_FORM);
    auto* other = ProbeForm::create(WINDOW_ID_REWARD_FORM);
    scene->addChild(asker);
    scene->addChild(other);
    asker->addVideoListener();
    other->addVideoListener();
    auto videoWatched = [this] {
        JorSDK::finishWatchView();  // posted on the game thread, at the next frame
        frames(1);
    };

    asker->showRewardVideo("Video_Reward");
    EXPECT_EQ(activity.countCalls("playRewardVideo"), 1u);
    videoWatched();
    EXPECT_EQ(asker->videoTags, std::vector<std::string>{"Video_Reward"});
    EXPECT_TRUE(other->videoTags.empty());
    // Reward and refresh are separate: the tag goes to the form that asked, while both listeners
    // refresh.
    EXPECT_EQ(asker->refreshes, 1);
    EXPECT_EQ(other->refreshes, 1);

    // A later video asked for by another form does not pay the first one again.
    other->showRewardVideo("Video_Reward");
    videoWatched();
    EXPECT_EQ(asker->videoTags.size(), 1u);
    EXPECT_EQ(other->videoTags, std::vector<std::string>{"Video_Reward"});
    // A video nobody asked for pays nobody; every listener still refreshes.
    videoWatched();
    EXPECT_EQ(asker->videoTags.size(), 1u);
    EXPECT_EQ(other->videoTags.size(), 1u);
    // Three videos have ended by now, which makes three refreshes for each form, although each was
    // paid for just one of them.
    EXPECT_EQ(asker->refreshes, 3);
    EXPECT_EQ(other->refreshes, 3);
    // The name is still there after the reward was paid, so a name that is set does not mean that
    // a reward is due.
    EXPECT_EQ(asker->getRewardVideoName(), "Video_Reward");

    // Once it stops listening it gets nothing.
    asker->showRewardVideo("Video_Reward");
    // The request is still open at this point, so removing the listener must be enough to stop
    // both the reward and the refresh.
    asker->removeVideoListener();
    videoWatched();
    EXPECT_EQ(asker->videoTags.size(), 1u);
    EXPECT_EQ(asker->refreshes, 3);
}

TEST_F(FormBaseTest, AskerDestroyedBeforeTheVideoEndsIsForgotten) {
    auto* asker = ProbeForm::create(WINDOW_ID_REWARD_FORM);
    scene->addChild(asker);
    asker->addVideoListener();
    asker->showRewardVideo("Video_Reward");
    scene->removeChild(asker);  // destroyed
    // Has the same window id as the destroyed asker, so an open request matched by id would
    // wrongly pay this form.
    auto* later = ProbeForm::create(WINDOW_ID_REWARD_FORM);
    scene->addChild(later);
    later->addVideoListener();
    JorSDK::finishWatchView();
    frames(1);
    EXPECT_TRUE(later->videoTags.empty());
    EXPECT_EQ(later->refreshes, 1);
}

TEST_F(FormBaseTest, OfferWallRewardAddsCoinsAndShowsTheAmountHalfASecondLater) {
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 20);
    auto* form = ProbeForm::create(WINDOW_ID_GAME_LAYER);
    scene->addChild(form);
    form->addOfferWallListener();

    JorSDK::finishgift(30);
    frames(1);
    // 20 + 30 = 50: the coins are in the save as soon as the notification arrives, and the missing
    // pop-up on the next check shows that just the display is delayed.
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(popupChild(form), nullptr);
    run(0.5f);
    BuySuccessForm* popup = popupChild(form);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    EXPECT_EQ(popup->getIcon()->getRenderFile(), "imgs/Common/ui_reward_0.png");
    ASSERT_NE(popup->getCountLabel(), nullptr);
    EXPECT_EQ(popup->getCountLabel()->getString(), "+30");

    // Without an amount nothing is granted.
    eng::NotificationCenter::getInstance()->postNotification("ENotify_OfferWall_Reward", nullptr);
    // The missing payload must be noticed before an amount is read from it; the balance stays at
    // 50.
    EXPECT_EQ(coins(), 50);

    form->removeOfferWallListener();
    JorSDK::finishgift(5);
    frames(1);
    EXPECT_EQ(coins(), 50);
}

// ---- mini-games ----

class MiniGameTest : public FormBaseTest {
protected:
    // A launcher that keeps the hooks, as the module does while its scene runs.
    void installHoldingLauncher() {
        setMiniGameLauncher([this](const MiniGameHooks& h) {
            ++launches;
            // The copy keeps the callbacks alive after the launcher returns, so a test can answer
            // whenever it wants. It also holds on to the launching form until hooks is overwritten
            // or destroyed.
            hooks = h;
        });
    }
    int launches = 0;
    MiniGameHooks hooks;
};

TEST_F(MiniGameTest, LaunchStopsSoundHidesAdsAndReportsTheEvent) {
    installHoldingLauncher();
    SoundManage::getInstance()->playMusic(RES_SOUND_ID_MUSIC_HUB);
    auto* form = ProbeForm::create(WINDOW_ID_NAV_MENU_FORM);
    scene->addChild(form);
    // Forgets the calls made while the form entered the scene, so that the counts below come from
    // the launch.
    activity.clearCalls();

    form->playMiniGame(false, nullptr);
    EXPECT_EQ(launches, 1);
    // The game is told that sound is on although the music has been stopped: silencing the hub
    // does not switch the sound setting off.
    EXPECT_TRUE(hooks.soundOn);
    EXPECT_FALSE(hooks.leaveAd);
    EXPECT_EQ(eng::AudioEngine::getInstance()->currentMusic(), "");
    EXPECT_EQ(activity.countCalls("hideOptAD"), 1u);
    EXPECT_EQ(activity.countCalls("hideBannerAD"), 1u);
    bool event = false;
    for (const auto& call : activity.calls()) {
        // The empty check comes first because args[0] may not be read from a call without
        // arguments.
        if (call.method == "censusEventTimes" && !call.args.empty() && call.args[0].s == "UMEVENT_MINIGAME")
            event = true;
    }
    EXPECT_TRUE(event);
}

TEST_F(MiniGameTest, WonGameAddsCoinsAtOnceAndThePopupAndDoneATenthLater) {
    installHoldingLauncher();
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 7);
    auto* form = ProbeForm::create(WINDOW_ID_HOME_FORM);
    scene->addChild(form);
    int done = 0;
    form->playMiniGame(false, [&done] { ++done; });
    activity.clearCalls();

    hooks.onResult(MINI_GAME_RESULT_WON);
    hooks.onResult(MINI_GAME_RESULT_WON);  // only the first answer counts
    // 7 + 150 = 157; if the second answer counted as well, it would be 307.
    EXPECT_EQ(coins(), 157);
    EXPECT_EQ(activity.countCalls("hideNativeAd"), 1u);
    // One frame short of the tenth of a second, 5 of its 6 frames, so neither done nor the pop-up
    // may have come yet.
    run(0.1f - 1.0f / 60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(popupChild(form), nullptr);
    frames(1);
    EXPECT_EQ(done, 1);
    BuySuccessForm* popup = popupChild(form);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    EXPECT_EQ(popup->getIcon()->getRenderFile(), "imgs/Common/ui_reward_2.png");
    // This reward shows its picture without an amount, unlike the offer-wall one with its "+30".
    EXPECT_EQ(popup->getCountLabel(), nullptr);

    servicestest::ServicesTest::NotificationCounter refreshed("ENotify_Refresh");
    tap(eng::Vec2(480, 320));
    // The coins were granted long before, but the notification to refresh is sent when the player
    // closes the pop-up.
    EXPECT_EQ(refreshed.count, 1);
    EXPECT_EQ(popupChild(form), nullptr);
}

TEST_F(MiniGameTest, OtherResultsOnlyCallDone) {
    for (int result : {MINI_GAME_RESULT_PLAYED, MINI_GAME_RESULT_NONE}) {
        SCOPED_TRACE(result);
        installHoldingLauncher();
        auto* form = ProbeForm::create(WINDOW_ID_HOME_FORM);
        scene->addChild(form);
        int done = 0;
        form->playMiniGame(false, [&done] { ++done; });
        hooks.onResult(result);
        // These results wait the same tenth of a second as a win, so a caller can rely on done to
        // carry on whatever the outcome.
        run(0.1f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(popupChild(form), nullptr);
        scene->removeChild(form);
    }
}

TEST_F(MiniGameTest, WithoutTheModuleTheStandInAnswersNoGameNextFrame) {
    auto* form = ProbeForm::create(WINDOW_ID_HOME_FORM);
    scene->addChild(form);
    int done = 0;
    eng::ScopedLogCapture logs;
    form->playMiniGame(false, [&done] { ++done; });
    EXPECT_TRUE(logs.contains("no mini-game module"));
    frames(1);  // the answer
    // The wait before done starts with the answer, so it needs its own run after the frame that
    // delivers it.
    run(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(coins(), 0);
}

TEST_F(MiniGameTest, LaunchingFormIsKeptUntilTheAnswerButNotRevivedWhenItLeftItsScreen) {
    installHoldingLauncher();
    auto* form = ProbeForm::create(WINDOW_ID_NAV_MENU_FORM);
    scene->addChild(form);
    int done = 0;
    form->playMiniGame(false, [&done] { ++done; });
    scene->removeChild(form);  // only the pending launch holds it now
    frames(1);
    // A form leaves the registry when it is destroyed, so finding it here proves that it is still
    // alive outside the scene.
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_NAV_MENU_FORM), form);

    hooks.onResult(MINI_GAME_RESULT_WON);  // the form is not in a scene: its delays wait
    EXPECT_EQ(coins(), 150);
    // Five times the usual delay passes without effect, because the delay is bound to the form and
    // does not advance while the form is out of a scene.
    run(0.5f);
    EXPECT_EQ(done, 0);
    hooks = MiniGameHooks();  // the module lets go of its hooks: the form goes
    eng::AutoreleasePool::getInstance()->clear();
    frames(1);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_NAV_MENU_FORM), nullptr);
    // The waiting done was dropped together with the form, whereas the 150 coins had been paid at
    // the answer.
    EXPECT_EQ(done, 0);
}

TEST_F(MiniGameTest, ResultDelaysRunOnTheLaunchingScreenOnceTheModuleSceneIsGone) {
    // As the module does: its scene goes over the launcher's, and is popped before the answer.
    setMiniGameLauncher([this](const MiniGameHooks& h) {
        hooks = h;
        eng::Director::getInstance()->pushScene(eng::Scene::create());
    });
    auto* form = ProbeForm::create(WINDOW_ID_HOME_FORM);
    scene->addChild(form);
    int done = 0;
    form->playMiniGame(false, [&done] { ++done; });
    frames(2);
    // The pushed scene covers the form's own, which stops the form without removing it, so its
    // delays are paused and not lost.
    EXPECT_FALSE(form->isRunning());

    hooks.onResult(MINI_GAME_RESULT_WON);  // answered while still covered: the delays wait
    run(0.5f);
    EXPECT_EQ(done, 0);
    eng::Director::getInstance()->popScene();
    frames(1);
    // Delays advance again once the form is running; the half second spent under the other scene
    // had left done at 0.
    ASSERT_TRUE(form->isRunning());
    run(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_NE(popupChild(form), nullptr);
}

}  // namespace
