// A first session played with touches on a wide phone (2160 x 1080): start-up, the home screen,
// start, the loading screen, the care hub with its tutorial, and back home through the leave
// dialog. At each stop it checks what the player sees and hears.

#include "Classes/GUI/Home/hub/hub_fixture.h"

#include "GUI/AlertDialog.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/GameLoadingScene.h"
#include "GUI/Home/HomeForm.h"
#include "GUI/Home/LoadingForm.h"
#include "GUI/UIGuideDialog.h"
#include "engine/platform/GLView.h"

namespace {

class JourneyTest : public hubtest::HubTest {
protected:
    // Runs frames until `done` holds, at most `maxSeconds`; false when it never did.
    static bool until(const std::function<bool()>& done, float maxSeconds) {
        for (int f = 0; f < static_cast<int>(maxSeconds * 60); ++f) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    static Form* shownForm(WINDOW_ID id) {
        Form* f = form(id);
        return f && f->isRunning() ? f : nullptr;
    }
};

TEST_F(JourneyTest, HomeStartLoadingHubAndBackHome) {
    eng::Director::getInstance()->reset();
    engtest::useWindow(2160, 1080);
    eng::UserDefault::getInstance()->openInMemory();  // a first start
    GameApplication app;
    ASSERT_EQ(app.run(), 0);
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getWinSize().width, 1280);

    // Start-up: the loading screen, then home after a fifth of a second.
    frames(1);
    EXPECT_NE(shownForm(WINDOW_ID_LOADING_FORM), nullptr);
    ASSERT_TRUE(until([] { return shownForm(WINDOW_ID_HOME_FORM) != nullptr; }, 0.5f));
    auto* home = form<HomeForm>(WINDOW_ID_HOME_FORM);
    EXPECT_EQ(musicPlaying(), soundFile(RES_SOUND_ID_MUSIC_HOME));

    // The day's login reward opens by itself; the player closes it.
    ASSERT_TRUE(until([] { return shownForm(WINDOW_ID_LOGIN_REWARD_FORM) != nullptr; }, 1.5f));
    Form* reward = form(WINDOW_ID_LOGIN_REWARD_FORM);
    seconds(1.0f);  // its board grows in, its buttons pop in
    ASSERT_TRUE(tap(find(reward, "Btn_Close")));
    ASSERT_TRUE(until([] { return form(WINDOW_ID_LOGIN_REWARD_FORM) == nullptr; }, 1.0f));

    // Start, once its animation lets it: the scene switch a second later.
    eng::ui::Widget* start = home->getStartPanel();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(shown(start));
    EXPECT_NEAR(centreOf(start).x, 640, 1) << "centred on the wide screen";
    ASSERT_TRUE(until([start] { return start->isTouchEnabled(); }, 3.0f));
    ASSERT_TRUE(tap(start));
    EXPECT_EQ(timesPlayed(RES_SOUND_ID_HOME_START), 1);
    ASSERT_TRUE(until([] { return shownForm(WINDOW_ID_GAME_LOADING_SCENE) != nullptr; }, 1.2f));
    auto* loading = form<GameLoadingScene>(WINDOW_ID_GAME_LOADING_SCENE);
    EXPECT_TRUE(shown(find(loading->getRootNode(), "Img_Center")));
    frames(1);
    EXPECT_EQ(form(WINDOW_ID_HOME_FORM), nullptr) << "home is gone while the loading screen shows";

    // Three seconds later the hub: the horses module, the tutorial's first step, the hub music.
    seconds(2.8f);
    EXPECT_EQ(form(WINDOW_ID_GAME_LAYER), nullptr);
    ASSERT_TRUE(until([] { return shownForm(WINDOW_ID_GAME_LAYER) != nullptr; }, 0.5f));
    auto* hub = form<GameLayer>(WINDOW_ID_GAME_LAYER);
    EXPECT_EQ(hub->getModuleID(), MODULE_ID_HORSE);
    EXPECT_TRUE(hub->getGuideDialog()->isGuideEnable());
    EXPECT_EQ(hub->getStartedGuideStep(), 1);
    EXPECT_EQ(musicPlaying(), soundFile(RES_SOUND_ID_MUSIC_HUB));
    seconds(1.0f);

    // The back key asks whether to leave, above the tutorial's mask; Yes goes home.
    EXPECT_TRUE(backKey());
    frames(1);
    auto* leave = form<AlertDialog>(WINDOW_ID_ALERT_DIALOG);
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->getMsgID(), 10);
    EXPECT_GE(leave->getLocalZOrder(), hub->getGuideDialog()->getLocalZOrder()) << "above the tutorial's mask";
    seconds(0.3f);
    ASSERT_TRUE(tap(leave->getYesButton()));
    ASSERT_TRUE(until([] { return shownForm(WINDOW_ID_GAME_LOADING_SCENE) != nullptr; }, 1.0f));
    frames(1);
    EXPECT_EQ(form(WINDOW_ID_GAME_LAYER), nullptr) << "the hub is gone";
    ASSERT_TRUE(until([] { return shownForm(WINDOW_ID_HOME_FORM) != nullptr; }, 3.5f));
    EXPECT_EQ(musicPlaying(), soundFile(RES_SOUND_ID_MUSIC_HOME));
    EXPECT_EQ(activity.countCalls("ExitAD"), 0u);
}

}  // namespace
