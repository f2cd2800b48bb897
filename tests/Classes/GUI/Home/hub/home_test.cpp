// The home screen: what it shows and when, its buttons, the login reward, the mini-games and
// the running horses.

#include "hub_fixture.h"

#include "Core/JorUtils.h"
#include "Core/NodeUserData.h"
#include "Core/SaveManage.h"
#include "Entity/HorseItem.h"
#include "Entity/ItemList.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Home/GameLoadingScene.h"
#include "GUI/Home/HomeForm.h"
#include "GUI/Home/NeighbourSeams.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Reward/LoginRewardForm.h"
#include "engine/spine/SkeletonAnimation.h"

namespace hubtest {
namespace {

// Drives the home screen frame by frame and checks what is seen, heard and saved at given moments.
// The tests build the screen through buildHome, move time on with seconds or frames, then read the
// node tree, the save, the sound history and the calls recorded by the fixture. Where a delay
// matters, one check just before the moment and one just after bracket it. State that decides what
// the screen shows, such as a claimed reward or the design size, is set before the screen is
// built. A home pointer is good only until another scene runs or the director is reset.
class HomeTest : public HubTest {
protected:
    // Uses EXPECT because a gtest ASSERT cannot sit in a function that returns a value, so callers
    // still have to check the result for null. One frame has already run when this returns, which
    // counts towards the delays the tests measure.
    HomeForm* buildHome() {
        runScene(HomeForm::scene());
        HomeForm* home = form<HomeForm>(WINDOW_ID_HOME_FORM);
        EXPECT_NE(home, nullptr);
        return home;
    }
    // Reads track 0 only. A null skeleton and an idle track both give an empty string, so a
    // comparison fails cleanly instead of crashing.
    static std::string currentAnimation(eng::SkeletonAnimation* skeleton) {
        eng::TrackEntry* entry = skeleton ? skeleton->getCurrent(0) : nullptr;
        return entry ? entry->getAnimationName() : "";
    }
    // Counts the direct children with the login reward's window id, because getLoginRewardForm
    // returns a single pointer and could not reveal a second pop-up.
    static int loginRewardPopups(HomeForm* home) {
        int n = 0;
        for (eng::Node* child : home->getChildren()) {
            auto* f = dynamic_cast<Form*>(child);
            if (f && f->getWindowID() == WINDOW_ID_LOGIN_REWARD_FORM) ++n;
        }
        return n;
    }
    static eng::Node* redDot(HomeForm* home) { return find(home->getLoginRewardButton(), "Img_RedDot"); }
    // Stamps the claim with kNow, the time the fixture's clock shows, so the reward counts as
    // taken until a test moves the clock on. Call it before building the screen that should see
    // it.
    static void claimToday() { ItemList::getInstance()->saveLastLoginTime(1, static_cast<int>(kNow)); }
};

// Laid out for the window, then the timed entrances: hold place, logo, sounds, on-load ad.
TEST_F(HomeTest, ScreenIsLaidOutForTheWindowAndComesInOnTime) {
    // The design size itself, then one that is only wider and one that is only taller, so a mix-up
    // of the two axes shows.
    const eng::Size windows[] = {{960, 640}, {1136, 640}, {960, 720}};
    for (const eng::Size& win : windows) {
        SCOPED_TRACE(std::to_string((int)win.width) + "x" + std::to_string((int)win.height));
        // The sound history and the recorded calls must start empty for each window, otherwise the
        // counts of 0 and 1 below would include the previous pass.
        eng::Director::getInstance()->reset();
        eng::AudioEngine::getInstance()->reset();
        setDesign(win.width, win.height);
        activity.clearCalls();
        HomeForm* home = buildHome();
        ASSERT_NE(home, nullptr);
        eng::Node* root = home->getRootNode();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getLocalZOrder(), 2);
        EXPECT_EQ(musicPlaying(), soundFile(RES_SOUND_ID_MUSIC_HOME));

        eng::Node* bg = find(root, "Img_Bg");
        EXPECT_EQ(bg->getLocalZOrder(), 0);
        // Each axis stretches on its own: 1136 x 640 gives about 1.183 by 1, and 960 x 720 gives 1
        // by 1.125.
        EXPECT_FLOAT_EQ(bg->getScaleX(), win.width / 960.f);
        EXPECT_FLOAT_EQ(bg->getScaleY(), win.height / 640.f);
        EXPECT_EQ(find(root, "Panel_Btn")->getLocalZOrder(), 99);

        // Pinned to the top / right edges; the start button centred.
        const float top = win.height - 640.f;
        EXPECT_TRUE(shown(home->getSoundOnButton()));
        EXPECT_FALSE(shown(home->getSoundOffButton()));
        EXPECT_FLOAT_EQ(home->getSoundOnButton()->getPositionY(), 590.f + top);
        EXPECT_FLOAT_EQ(home->getSoundOffButton()->getPositionY(), 590.f + top);
        EXPECT_EQ(home->getLoginRewardButton()->getPosition(), eng::Vec2(70.f, 570.f + top));
        EXPECT_FLOAT_EQ(home->getStartPanel()->getPositionX(), win.width / 2);
        EXPECT_FALSE(home->getStartPanel()->isTouchEnabled());
        EXPECT_TRUE(shown(home->getParentButton()));
        EXPECT_FALSE(shown(find(root, "Btn_MoreGame")));
        EXPECT_FALSE(shown(find(root, "Img_MoreGame")));
        EXPECT_FALSE(shown(find(root, "Img_Giftbox")));

        // The hold place starts half a window to the right and slides home from 0.2 s for 0.5 s.
        eng::Node* hold = find(root, "Img_Horse_HoldPlace");
        EXPECT_EQ(hold->getLocalZOrder(), 50);
        const eng::Vec2 place(win.width - 200.f, 200.f);
        // The node carries its final place as text in its user data while it stands elsewhere. At
        // 1136 wide the text holds (936, 200) and the node starts at x 936 + 568 = 1504.
        EXPECT_EQ(NodeUserData::getText(hold), jor::JorUtils::pointToString(place));
        EXPECT_FLOAT_EQ(hold->getPositionX(), place.x + win.width / 2);

        // The layout's own loops run.
        eng::Node* leaf = find(root, "Img_Leaf");
        // The running horses' overlays have an "Img_Horse" of their own.
        eng::Node* horse = find(find(root, "Img_Horse_HoldPlace"), "Img_Horse");
        // Both values are sampled before time moves on, so a loop that was not started shows up as
        // an unchanged number.
        float leafRotation = leaf->getRotation();
        float horseScale = horse->getScaleY();
        seconds(0.15f);
        EXPECT_NE(leaf->getRotation(), leafRotation);
        EXPECT_NE(horse->getScaleY(), horseScale);
        EXPECT_FLOAT_EQ(hold->getPositionX(), place.x + win.width / 2) << "not moving before 0.2 s";

        EXPECT_EQ(home->getLogo(), nullptr);
        EXPECT_EQ(timesPlayed(RES_SOUND_ID_HOME_LOGO), 0);
        EXPECT_EQ(activity.countCalls("showOnLoadAds"), 0u);
        // Logo, its sound and the ad call were all absent at the previous check, so they must
        // arrive between about 0.15 s and 0.55 s.
        seconds(0.4f);  // 0.55 s
        ASSERT_NE(home->getLogo(), nullptr);
        EXPECT_EQ(home->getLogo()->getParent(), home);
        EXPECT_EQ(home->getLogo()->getLocalZOrder(), 3);
        // Measured down from the top edge: y is 475 in the 640-high windows and 555 in the
        // 720-high one.
        EXPECT_EQ(home->getLogo()->getPosition(), eng::Vec2(win.width / 2, win.height - 165.f));
        EXPECT_EQ(currentAnimation(home->getLogo()), "chuxian");
        EXPECT_EQ(timesPlayed(RES_SOUND_ID_HOME_LOGO), 1);
        EXPECT_EQ(activity.countCalls("showOnLoadAds"), 1u);

        // The slide ends at 0.2 + 0.5 = 0.7 s, so this is just past it, and still ahead of the
        // logo's voice.
        seconds(0.2f);  // 0.75 s
        expectNear(hold->getPosition(), place, 0.01f, "hold place back at its laid-out place");
        EXPECT_EQ(timesPlayed(RES_SOUND_ID_HOME_LOGO_VOICE), 0);
        seconds(0.8f);  // 1.55 s
        EXPECT_EQ(timesPlayed(RES_SOUND_ID_HOME_LOGO_VOICE), 1);
        // The entrance animation plays first and the loop follows on the same track, so track 0
        // reports the loop only once the entrance is over.
        EXPECT_EQ(currentAnimation(home->getLogo()), "xunhuan") << "queued after chuxian";
        EXPECT_EQ(currentAnimation(home->getStartSkeleton()), "xunhuan");
        EXPECT_TRUE(home->getStartSkeleton()->getCurrent(0)->getLoop());
    }
    // The log is not cleared between windows, so an error from any of the three passes fails here.
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0u);
}

TEST_F(HomeTest, StartButtonWaitsForTheSkeletonThenSwitchesToTheHubOneSecondAfterRelease) {
    HomeForm* home = buildHome();
    ASSERT_NE(home, nullptr);
    eng::ui::Widget* start = home->getStartPanel();
    EXPECT_EQ(currentAnimation(home->getStartSkeleton()), "chuxian");
    EXPECT_EQ(home->getStartSkeleton()->getParent(), start);

    // The missing start sound checked below confirms that these early taps had no effect, beyond
    // tap returning false.
    EXPECT_FALSE(tap(start)) << "untouchable before the skeleton first completes";
    seconds(0.3f);
    EXPECT_FALSE(tap(start));
    EXPECT_EQ(timesPlayed(RES_SOUND_ID_HOME_START), 0);

    seconds(0.3f);  // "chuxian" (0.5 s) has completed
    EXPECT_TRUE(start->isTouchEnabled());
    eng::EventDispatcher* touches = eng::Director::getInstance()->getEventDispatcher();
    // The tap is split into its two halves so that the state between press and release can be
    // checked. Both halves use touch id 0 and the same point, which makes them one touch.
    EXPECT_TRUE(touches->dispatchTouchBeganAt(0, centreOf(start)));
    EXPECT_EQ(timesPlayed(RES_SOUND_ID_HOME_START), 0) << "acts on release only";
    touches->dispatchTouchEndedAt(0, centreOf(start));
    EXPECT_EQ(timesPlayed(RES_SOUND_ID_HOME_START), 1);
    // Locked again by the release, so a second tap cannot start another switch during the
    // one-second wait.
    EXPECT_FALSE(start->isTouchEnabled());
    frames(1);
    EXPECT_EQ(currentAnimation(home->getStartSkeleton()), "start");

    seconds(0.3f);
    EXPECT_FALSE(start->isTouchEnabled()) << "until the start animation completes";
    // Frames since the release: 1 + 18 + 39 = 58, just short of the 60 that make one second. The 6
    // frames further down bring it to 64, past the mark.
    seconds(0.65f);
    EXPECT_NE(form(WINDOW_ID_HOME_FORM), nullptr) << "not before 1 s";
    EXPECT_EQ(form(WINDOW_ID_GAME_LOADING_SCENE), nullptr);
    seconds(0.1f);
    EXPECT_EQ(form(WINDOW_ID_HOME_FORM), nullptr);
    auto* loading = form<GameLoadingScene>(WINDOW_ID_GAME_LOADING_SCENE);
    ASSERT_NE(loading, nullptr);
    // The home form is gone by now, so the request has to travel in the loading scene itself. The
    // parameter -1 names no module; the hub's tests use the same start value for an arrival from
    // the home screen.
    EXPECT_EQ(loading->getTargetScene(), GameLoadingScene::TARGET_HUB);
    EXPECT_EQ(loading->getParameter(), -1);
}

TEST_F(HomeTest, SoundSwitchSavesAndRestartsTheHomeMusic) {
    // Whatever scene the switch last restarted for, switching on here restarts music 1.
    SoundManage::getInstance()->setDefaultScene(2);
    HomeForm* home = buildHome();
    ASSERT_NE(home, nullptr);
    eng::ui::Widget* on = home->getSoundOnButton();
    eng::ui::Widget* off = home->getSoundOffButton();

    EXPECT_TRUE(tap(on));
    EXPECT_FALSE(SoundManage::getInstance()->isSoundOn());
    // The default passed is the opposite of the expected value, so a missing entry would fail the
    // check. The read after switching on does the same with false.
    EXPECT_FALSE(SaveManage::getInstance()->getBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, true)) << "saved";
    EXPECT_EQ(musicPlaying(), "");
    EXPECT_FALSE(shown(on));
    EXPECT_TRUE(shown(off));
    // The button is shown again later, so the tap must leave it at its full size.
    EXPECT_FLOAT_EQ(on->getScaleX(), 1.f);

    EXPECT_TRUE(tap(off));
    EXPECT_TRUE(SoundManage::getInstance()->isSoundOn());
    EXPECT_TRUE(SaveManage::getInstance()->getBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, false));
    EXPECT_EQ(musicPlaying(), soundFile(RES_SOUND_ID_MUSIC_HOME));
    EXPECT_TRUE(shown(on));
    EXPECT_FALSE(shown(off));
}

TEST_F(HomeTest, ParentsButtonOpensTheParentsMail) {
    HomeForm* home = buildHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(tap(home->getParentButton()));
    EXPECT_EQ(activity.countCalls("showParentsMail"), 1u);
    EXPECT_EQ(timesPlayed(RES_SOUND_ID_BUTTON), 1);
}

TEST_F(HomeTest, AvailableLoginRewardOpensByItselfAndTheBackKeyClosesItFirst) {
    HomeForm* home = buildHome();  // the first-run save has never claimed: available
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(shown(redDot(home)));
    // With the frame run by buildHome this makes 58 frames, and the next step makes 64, so the
    // opening must fall around the 60th.
    seconds(0.95f);
    EXPECT_EQ(home->getLoginRewardForm(), nullptr) << "not before 1 s";
    seconds(0.1f);
    Form* popup = home->getLoginRewardForm();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    EXPECT_FALSE(static_cast<LoginRewardForm*>(popup)->getIsGamePlaying());
    // At least one call, since the test does not fix how often the ad is hidden.
    EXPECT_GE(activity.countCalls("hideOptAD"), 1u);

    // Earlier calls are dropped so that ExitAD counts only what the two back keys below cause:
    // none for the first, one for the second.
    activity.clearCalls();
    EXPECT_TRUE(backKey());
    EXPECT_EQ(activity.countCalls("ExitAD"), 0u) << "the pop-up took the key";
    seconds(1.0f);  // its closing animation
    // The home must let go of its pointer when the pop-up closes, or the getter would keep handing
    // out a form that is no longer there.
    EXPECT_EQ(home->getLoginRewardForm(), nullptr) << "and closed";
    EXPECT_TRUE(shown(redDot(home))) << "closed without claiming";
    frames(1);
    EXPECT_TRUE(backKey());
    EXPECT_EQ(activity.countCalls("ExitAD"), 1u);

    // Every return to the home screen opens it again until claimed.
    runScene(HomeForm::scene());
    seconds(1.1f);
    // Fetched anew, because the earlier pointer belonged to the scene that was just replaced.
    home = form<HomeForm>(WINDOW_ID_HOME_FORM);
    ASSERT_NE(home, nullptr);
    EXPECT_NE(home->getLoginRewardForm(), nullptr);
}

TEST_F(HomeTest, ClaimHidesTheRedDotAndTheNextHomeShowsNone) {
    HomeForm* home = buildHome();
    ASSERT_NE(home, nullptr);
    seconds(1.1f);
    Form* popup = home->getLoginRewardForm();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->getSubWindowCallback());
    // The callback is how the pop-up tells the home about a claim. Calling it directly tests the
    // home's side alone: nothing is claimed in the save, which is why claimToday follows before
    // the next home is built.
    popup->getSubWindowCallback()(false);
    EXPECT_TRUE(shown(redDot(home))) << "false reports nothing";
    popup->getSubWindowCallback()(true);
    EXPECT_FALSE(shown(redDot(home))) << "hidden at once";

    claimToday();  // what the real pop-up saves when claiming
    runScene(HomeForm::scene());
    home = form<HomeForm>(WINDOW_ID_HOME_FORM);
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(shown(redDot(home)));
    // Well past the one-second mark at which an available reward opens by itself.
    seconds(1.5f);
    EXPECT_EQ(home->getLoginRewardForm(), nullptr) << "no automatic opening";

    EXPECT_TRUE(tap(home->getLoginRewardButton())) << "the button opens it, available or not";
    EXPECT_NE(home->getLoginRewardForm(), nullptr);
    EXPECT_FALSE(home->getLoginRewardButton()->isTouchEnabled()) << "0.5 s untouchable";
    seconds(0.55f);
    EXPECT_TRUE(home->getLoginRewardButton()->isTouchEnabled());

    // The next day the reward is back.
    eng::Clock::setNow(kNow + 86400.0 + 1.0);
    // The clock is already one day and one second ahead of the saved claim when this scene is
    // built. The next test gets kNow back from SetUp.
    runScene(HomeForm::scene());
    home = form<HomeForm>(WINDOW_ID_HOME_FORM);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(shown(redDot(home)));
}

TEST_F(HomeTest, TapJustBeforeTheAutomaticOpeningOpensOnePopup) {
    HomeForm* home = buildHome();
    ASSERT_NE(home, nullptr);
    // The tap lands 0.2 s before the automatic opening is due. The later wait carries on to about
    // 1.3 s, so a timer that ignored the open pop-up would have added a second one by then.
    seconds(0.8f);
    EXPECT_TRUE(tap(home->getLoginRewardButton()));
    EXPECT_EQ(loginRewardPopups(home), 1);
    seconds(0.5f);
    EXPECT_EQ(loginRewardPopups(home), 1);
}

TEST_F(HomeTest, WonMiniGameAddsCoinsShowsThePopupAndRestartsTheHomeMusic) {
    struct Case {
        int result;
        int coins;
        bool popup;
    };
    const Case cases[] = {
        {MINI_GAME_RESULT_WON, 150, true}, {MINI_GAME_RESULT_PLAYED, 0, false}, {MINI_GAME_RESULT_NONE, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("result " + std::to_string(c.result));
        // Repeated in each pass because the director is reset at the end of the previous one.
        setDesign(960, 640);
        claimToday();  // keep the login pop-up out of the way
        // Set back to 20 each time, so the 150 coins of the first case do not carry over into the
        // next ones.
        SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 20);
        miniGameLaunches = 0;
        activity.clearCalls();
        HomeForm* home = buildHome();
        ASSERT_NE(home, nullptr);

        eng::ui::Widget* mini = find(home->getRootNode(), "Img_MiniGame");
        EXPECT_TRUE(tap(mini));
        // A second tap during the delay must not launch the game twice.
        EXPECT_FALSE(mini->isTouchEnabled());
        seconds(0.15f);
        EXPECT_EQ(miniGameLaunches, 0) << "0.2 s after the release";
        seconds(0.1f);
        // An ASSERT, because the recording launcher fills miniGameHooks only when the game is
        // launched, and onResult is called from it below.
        ASSERT_EQ(miniGameLaunches, 1);
        EXPECT_FALSE(miniGameHooks.leaveAd);
        EXPECT_EQ(musicPlaying(), "") << "the game's music stops";
        EXPECT_EQ(activity.countCalls("censusEventTimes"), 1u);

        // The test plays the game's part and reports the result. A win takes the save from 20 to
        // 170 straight away; the other two results leave it at 20.
        miniGameHooks.onResult(c.result);
        EXPECT_EQ(SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0), 20 + c.coins) << "at once";
        // Unlike the coins, the pop-up and the music may follow a moment later. The music has to
        // come back for all three results, not just for a win.
        seconds(0.15f);
        auto* popup = form<BuySuccessForm>(WINDOW_ID_BUY_SUCCESS_FORM);
        EXPECT_EQ(popup != nullptr, c.popup);
        if (popup) {
            EXPECT_EQ(popup->getParent(), home);
            EXPECT_EQ(popup->getCountLabel(), nullptr) << "no count";
        }
        EXPECT_EQ(musicPlaying(), soundFile(RES_SOUND_ID_MUSIC_HOME));
        eng::Director::getInstance()->reset();
    }
}

// Cubic Bezier point at t.
eng::Vec2 bezier(const eng::Vec2 p[4], float t) {
    // The weights add up to 1 for every t. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so the two
    // middle points bend the curve without lying on it.
    float u = 1 - t;
    return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

TEST_F(HomeTest, ThreeHorsesRunTheCurveOfTheFourDots) {
    claimToday();
    HomeForm* home = buildHome();
    ASSERT_NE(home, nullptr);
    eng::Node* root = home->getRootNode();
    eng::Vec2 dots[4];
    for (int k = 0; k < 4; ++k) {
        // The dots sit inside the stretched background while the horses hang on the root, so the
        // dots are turned into world points. Comparing them with the horses' own positions works
        // only while the root's space matches the world's.
        dots[k] = GTools::getInstance()->toWorldPoint(find(find(root, "Img_Bg"), "Img_Dot_" + std::to_string(k + 1)));
    }
    const std::vector<RoleArmature*>& horses = home->getRunningHorses();
    ASSERT_EQ(horses.size(), 3u);
    // Horse 1 is in front and horse 3 at the back.
    const int zOrders[] = {3, 2, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("horse " + std::to_string(i + 1));
        RoleArmature* horse = horses[i];
        EXPECT_EQ(horse->getRole()->getItemID(), i + 1);
        EXPECT_EQ(horse->getParent(), root);
        EXPECT_EQ(horse->getLocalZOrder(), zOrders[i]);
        EXPECT_FLOAT_EQ(horse->getScale(), 0.3f);
        EXPECT_EQ(horse->getStatus(), ROLE_STATUS_RUN);
        EXPECT_FALSE(horse->getIsShowDirty());
        EXPECT_FALSE(horse->getIsShowWound());
        EXPECT_TRUE(horse->getIsSkinEnabled());
    }
    // Between the background and the hold place.
    EXPECT_GT(horses[2]->getLocalZOrder(), find(root, "Img_Bg")->getLocalZOrder());
    EXPECT_LT(horses[0]->getLocalZOrder(), find(root, "Img_Horse_HoldPlace")->getLocalZOrder());

    // First-lap starts: horse 2 on dot 1, horse 1 up to 30 left and 30 below, horse 3 up to
    // 29 right and 30 above.
    EXPECT_EQ(horses[1]->getPosition(), dots[0]);
    // Only the sideways shift varies, so it is checked as a range. With dot 1 at x 500, horse 1
    // may start from 470 to 499 and horse 3 from 500 to 529.
    EXPECT_LE(horses[0]->getPositionX(), dots[0].x - 1);
    EXPECT_GE(horses[0]->getPositionX(), dots[0].x - 30);
    EXPECT_FLOAT_EQ(horses[0]->getPositionY(), dots[0].y - 30);
    EXPECT_GE(horses[2]->getPositionX(), dots[0].x);
    EXPECT_LE(horses[2]->getPositionX(), dots[0].x + 29);
    EXPECT_FLOAT_EQ(horses[2]->getPositionY(), dots[0].y + 30);

    // Follow every horse for its first lap (at most 0.99 + 3.99 s).
    std::vector<std::vector<eng::Vec2>> paths(3);
    // Six seconds cover the longest delay plus the longest lap, 4.98 s. Positions are stored
    // before each frame runs, so path[0] is the untouched starting place.
    for (int f = 0; f < 6 * 60; ++f) {
        for (int i = 0; i < 3; ++i) paths[i].push_back(horses[i]->getPosition());
        frames(1);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("horse " + std::to_string(i + 1));
        const std::vector<eng::Vec2>& path = paths[i];
        // Becomes the first frame on which the horse has moved, so begin - 1 is the last one at
        // its start.
        size_t begin = 0;
        while (begin < path.size() && path[begin] == path[0]) ++begin;
        ASSERT_LT(begin, path.size()) << "the horse runs";
        EXPECT_LE(begin, 61u) << "after a delay below 1 s";
        // The search starts after the horse has moved, since horse 2 stands on dot 1 at first and
        // would match at once. The match it finds is the jump back for the next lap.
        size_t end = begin;
        while (end < path.size() && path[end] != dots[0]) ++end;
        ASSERT_LT(end, path.size()) << "the lap ends on the unshifted dot 1";
        float lapFrames = static_cast<float>(end - begin);
        // A lap takes from 3 s to just under 4 s, with two frames allowed for rounding at either
        // end.
        EXPECT_GE(lapFrames, 3 * 60 - 2);
        EXPECT_LE(lapFrames, 4 * 60 + 2);
        // Only horse 2 starts exactly on dot 1, so only its path can be held against the plain
        // curve.
        if (i == 1) {
            // Horse 2's lap: dot 1 to dot 4, bent by dots 2 and 3 (in that order).
            expectNear(path[end - 1], dots[3], 8.f, "ends at dot 4");
            for (float t : {0.25f, 0.5f, 0.75f}) {
                // Counts from begin - 1, where t is 0. With begin 31 and a lap of 200 frames, t =
                // 0.25 looks at index 30 + 50 = 80.
                size_t at = begin - 1 + static_cast<size_t>(std::lround(t * lapFrames));
                expectNear(path[at], bezier(dots, t), 15.f, "on the curve at t=" + std::to_string(t));
            }
        }
    }
}

TEST_F(HomeTest, BareLayoutAndBrokenStartSkeletonDegradeGently) {
    useFixtureInFront("hub/bare_home");
    HomeForm* home = buildHome();
    ASSERT_NE(home, nullptr) << "built without the widgets";
    EXPECT_TRUE(log.contains("lacks widget 'Panel_Start'"));
    EXPECT_EQ(home->getStartPanel(), nullptr);
    EXPECT_TRUE(home->getRunningHorses().empty());
    EXPECT_TRUE(backKey());
    EXPECT_EQ(activity.countCalls("ExitAD"), 1u);
    // Runs past the timed entrances checked in the first test, so timers that expect the missing
    // widgets would get their chance to crash.
    seconds(2.f);

    // A start skeleton that cannot be loaded must not leave the start button dead.
    eng::Director::getInstance()->reset();
    setDesign(960, 640);
    useFixtureInFront("hub/broken_start");
    home = buildHome();
    ASSERT_NE(home, nullptr);
    // Without a skeleton there is no completed animation to unlock the button, so it has to be
    // touchable from the start.
    EXPECT_EQ(home->getStartSkeleton(), nullptr);
    EXPECT_TRUE(home->getStartPanel()->isTouchEnabled());
    EXPECT_TRUE(tap(home->getStartPanel()));
    // The switch must still come about one second after the release, with no start animation to
    // wait for.
    seconds(1.1f);
    EXPECT_NE(form(WINDOW_ID_GAME_LOADING_SCENE), nullptr);
}

}  // namespace
}  // namespace hubtest
