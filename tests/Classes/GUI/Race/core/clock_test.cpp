// The race clock, the revive offer, the pause overlay, the training guide and the end of the
// race with its result.

#include <gtest/gtest.h>

#include "Classes/GUI/Race/core/race_fixture.h"
#include "engine/2d/Scene.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/EventListenerKeyboard.h"

namespace {

using racetest::RaceTest;

// Plays races frame by frame with taps, the back key and video notifications, and checks how the
// clock, the overlays and the result follow each other. Time is counted in frames, 60 for one
// clock step, so the frame counts of a test must add up to know where in a step it stands. The
// clock moves only while the race runs: the pause overlay, the revive offer and the early training
// lessons hold it. To reach late moments quickly, tests write race fields such as _timeLeft or
// _guideStep directly, after the race has started.
class RaceClock : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        ItemList::getInstance()->getMapByID(1)->setObstacle({});  // no falls unless placed
        setMaxSpeed(60);
    }
    // Frames until the clock has stepped `n` more times (one step per 60 frames of running).
    void clockSteps(int n) { frames(60 * n); }
    // Sends the key release straight to the dispatcher, so the race reacts within this call.
    void backKey() {
        engtest::director()->getEventDispatcher()->dispatchKeyReleased(eng::EventKeyboard::KeyCode::KEY_BACK);
    }
    // Posts the notification that the race takes as the end of a watched video; no video plays in
    // the test.
    void watchedVideo() { eng::NotificationCenter::getInstance()->postNotification("ENotify_Finish_WatchVideo"); }
};

TEST_F(RaceClock, SixtySecondsWithDigitsFromNineAndBlinkingFromThree) {
    ASSERT_NE(startRace(1), nullptr);
    eng::ui::Widget* digits = hud("Img_CutDown");
    // 60 - 50 leaves 10, the last value without digits. The sounds are cleared after it so that
    // only the step to 9 is counted.
    clockSteps(50);
    EXPECT_EQ(race->getTimeLeft(), 10);
    EXPECT_FALSE(digits->isVisible());
    clearSounds();
    clockSteps(1);
    EXPECT_EQ(race->getTimeLeft(), 9);
    EXPECT_TRUE(digits->isVisible());
    EXPECT_EQ(timesPlayed(351), 1);
    clockSteps(6);
    ASSERT_EQ(race->getTimeLeft(), 3);
    frames(30);
    EXPECT_LT(digits->getOpacity(), 50);  // fading out
    // The 30 frames above stopped in the middle of a step, so two steps later it is still the
    // middle, now with 1 left. The next 20 and 10 frames complete the 60.
    clockSteps(2);
    frames(20);
    EXPECT_EQ(race->getTimeLeft(), 1);
    EXPECT_FALSE(race->isGameOver());
    frames(10);  // the 60th step: no video, the race ends
    EXPECT_EQ(race->getTimeLeft(), 0);
    // The blinking must not leave the digits half faded when the clock stops.
    EXPECT_EQ(digits->getOpacity(), 255);
    EXPECT_TRUE(race->isGameOver());
    EXPECT_EQ(race->getReviveCount(), 1);
    const int distance = race->getDistance();
    EXPECT_EQ(resultForms(), 0);
    frames(60);
    EXPECT_EQ(race->getDistance(), distance);  // the world halts at once
    EXPECT_EQ(race->getGameState(), 2);
    ASSERT_EQ(resultForms(), 1);
    EXPECT_EQ(resultForm()->getLocalZOrder(), 99);
    EXPECT_EQ(resultForm()->getTrackID(), 1);
    // The race counts 22 units to a metre and the result shows whole metres, with the rest
    // dropped.
    EXPECT_EQ(resultForm()->getDistance(), distance / 22);
}

TEST_F(RaceClock, ReviveByVideoOnceThenTheRaceEndsAtOnce) {
    // With this answer the race offers a revive at zero; in the test above, without it, the race
    // ends there.
    activity.setAnswer("canPlayVideo", JavaValue::ofBool(true));
    ASSERT_NE(startRace(1), nullptr);
    // One second is left, so the next clock step brings the time to 0.
    race->_timeLeft = 1;
    clockSteps(1);
    ASSERT_EQ(race->getTimeLeft(), 0);
    eng::ui::Widget* panel = hud("Panel_Revive");
    eng::ui::Widget* button = hud("Img_Relive");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(race->isGameOver());
    const int distance = race->getDistance();
    seconds(0.5f);
    EXPECT_EQ(button->getPosition(), eng::Vec2(480, 320));
    EXPECT_EQ(race->getDistance(), distance);  // paused
    seconds(2.05f);
    EXPECT_EQ(textOf(hud("Text_Relive_CutDown")), "3s");
    activity.clearCalls();
    ASSERT_TRUE(tap(button));
    EXPECT_EQ(activity.countCalls("censusEventTimes"), 1u);
    // An offer not taken runs out after about 7 s, so still being open after 10 s shows that the
    // tap stopped its countdown.
    seconds(10.f);  // frozen while the video plays
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(race->isGameOver());
    watchedVideo();
    frames(2);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(race->getTimeLeft(), 30);
    frames(10);
    EXPECT_GT(race->getDistance(), distance);
    // The video gave 30 s, and 30 steps use them up. Videos can still be played, but the second
    // timeout ends the race without another offer.
    clockSteps(30);
    EXPECT_TRUE(race->isGameOver());
    EXPECT_EQ(race->getReviveCount(), 2);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(RaceClock, ReviveOfferNotTakenEndsTheRace) {
    activity.setAnswer("canPlayVideo", JavaValue::ofBool(true));
    ASSERT_NE(startRace(1), nullptr);
    race->_timeLeft = 1;
    clockSteps(1);
    ASSERT_TRUE(hud("Panel_Revive")->isVisible());
    // The offer must last 6.9 s and be gone at 7.1 s. The result form then follows about one
    // second after the race ends.
    seconds(6.9f);
    EXPECT_FALSE(race->isGameOver());
    seconds(0.2f);
    EXPECT_TRUE(race->isGameOver());
    EXPECT_FALSE(hud("Panel_Revive")->isVisible());
    seconds(1.05f);
    EXPECT_EQ(resultForms(), 1);
    // A late video report pays nothing.
    watchedVideo();
    frames(2);
    EXPECT_EQ(race->getTimeLeft(), 0);
}

TEST_F(RaceClock, PauseButtonBackKeyResumeAndHome) {
    // addRace only puts the race in place without starting it, which is what the first back key
    // needs.
    ASSERT_NE(addRace(1), nullptr);
    backKey();  // before the start: nothing
    frames(1);
    EXPECT_EQ(race->getPauseLayer(), nullptr);
    race->removeFromParent();
    frames(1);
    ASSERT_NE(startRace(1), nullptr);
    frames(200);
    ASSERT_TRUE(tap(hud("Img_Pause")));
    // The pause button opens its overlay half a second after the tap: not yet after 29 frames, but
    // there after 31.
    frames(29);
    EXPECT_EQ(race->getPauseLayer(), nullptr);
    frames(2);
    ASSERT_NE(race->getPauseLayer(), nullptr);
    const int distance = race->getDistance();
    const int time = race->getTimeLeft();
    // A second request under an open overlay must not add another one, so the children holding an
    // "Img_Resume" are counted below.
    backKey();
    frames(120);
    EXPECT_EQ(race->getDistance(), distance);
    EXPECT_EQ(race->getTimeLeft(), time);
    int overlays = 0;
    for (eng::Node* c : race->getChildren()) overlays += eng::ui::Helper::seekWidgetByName(c, "Img_Resume") ? 1 : 0;
    EXPECT_EQ(overlays, 1);

    ASSERT_TRUE(tap(eng::ui::Helper::seekWidgetByName(race->getPauseLayer(), "Img_Resume")));
    EXPECT_EQ(race->getPauseLayer(), nullptr);
    frames(10);
    EXPECT_GT(race->getDistance(), distance);

    // Unlike the button, the back key opens the overlay without the half-second wait.
    backKey();
    frames(1);
    ASSERT_NE(race->getPauseLayer(), nullptr);
    // The old scene is kept only to compare its address with the running one after going home.
    eng::Scene* raceScene = scene;
    ASSERT_TRUE(tap(eng::ui::Helper::seekWidgetByName(race->getPauseLayer(), "Img_Home")));
    frames(2);
    EXPECT_NE(engtest::director()->getRunningScene(), raceScene);
}

TEST_F(RaceClock, TrainingLessonsInOrder) {
    setMaxSpeed(10);
    ASSERT_NE(startRace(0), nullptr);
    eng::ui::Widget* lesson = hud("Txt_TrainGuide");
    eng::ui::Widget* counter = hud("Txt_TrainGuide_Target");
    eng::Node* hint = eng::ui::findNodeByName(race->getHud(), "FileNode_Click");
    EXPECT_EQ(race->getGuideStep(), 0);
    EXPECT_EQ(textOf(lesson), "Tap to make trotling jump.");
    EXPECT_EQ(textOf(counter), "0/3");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(hud("Img_FocusEnergy")->isVisible());
    EXPECT_FALSE(hud("Img_Coin")->isVisible());

    // Obstacles passed in step 0 count already; a hit one never does.
    for (int i = 0; i < 3; ++i) race->place(OBJECT_TYPE_OBSTACLE, 1, eng::Vec2(-250, 300));
    // Tag 0 marks an object as already hit, so this fourth obstacle is left out and the passed
    // count stays at 3.
    race->place(OBJECT_TYPE_OBSTACLE, 1, eng::Vec2(-250, 300))->setTag(0);
    race->place(OBJECT_TYPE_ITEM, 2, horseHitPoint());  // a magnet now does not count
    frames(6);
    EXPECT_EQ(race->getPassedCount(), 3);
    EXPECT_EQ(race->getMagnetCount(), 0);

    for (int jump = 1; jump <= 3; ++jump) {
        ASSERT_TRUE(tapScreen());
        // The third jump moves to the next lesson within the tap, so the counter already reads
        // "0/3" for the obstacles.
        EXPECT_EQ(textOf(counter), jump < 3 ? std::to_string(jump) + "/3" : "0/3");
        seconds(1.0f);
    }
    ASSERT_EQ(race->getGuideStep(), 1);
    EXPECT_EQ(textOf(lesson), "Tap screen,help trotling corss the obstacle.");
    EXPECT_FALSE(hint->isVisible());
    ASSERT_TRUE(tapScreen());  // jumps after step 0 do not count
    EXPECT_EQ(race->getJumpCount(), 3);
    EXPECT_EQ(race->getTimeLeft(), 60);  // the clock stands still

    // Three passes were already counted in step 0, yet they did not end step 1 by themselves. The
    // next pass makes it 4, which is over the target of 3, and the lesson ends.
    race->place(OBJECT_TYPE_OBSTACLE, 1, eng::Vec2(-250, 300));
    frames(1);
    ASSERT_EQ(race->getGuideStep(), 2);  // the fourth pass moves on at once
    EXPECT_EQ(textOf(lesson), "Pick props by tapping.");
    EXPECT_EQ(textOf(counter), "0/2");
    seconds(1.0f);
    // A coin and a magnet are taken together, but only the magnet counts for this lesson, hence
    // "1/2".
    race->place(OBJECT_TYPE_COIN, 0, horseHitPoint());
    race->place(OBJECT_TYPE_ITEM, 2, horseHitPoint());
    frames(6);
    EXPECT_EQ(textOf(counter), "1/2");
    EXPECT_EQ(race->getEnergy(), 0);  // coins give no energy yet
    race->place(OBJECT_TYPE_ITEM, 2, horseHitPoint());
    frames(6);
    ASSERT_EQ(race->getGuideStep(), 3);
    EXPECT_EQ(textOf(lesson), "Now show us your work!");
    EXPECT_FALSE(counter->isVisible());
    EXPECT_EQ(textOf(counter), "");
    seconds(2.0f);
    ASSERT_EQ(race->getGuideStep(), 4);
    EXPECT_EQ(textOf(lesson), "Good luck!");
    const int time = race->getTimeLeft();
    EXPECT_EQ(time, 60);
    race->place(OBJECT_TYPE_COIN, 0, horseHitPoint());
    frames(6);
    EXPECT_EQ(race->getEnergy(), 1);  // counted from step 4, before the bar shows
    EXPECT_FALSE(hud("Img_FocusEnergy")->isVisible());
    seconds(2.0f);
    EXPECT_EQ(race->getGuideStep(), 5);
    EXPECT_TRUE(hud("Img_FocusEnergy")->isVisible());
    EXPECT_FALSE(lesson->isVisible());
    // The clock still stood at 60 when step 4 began; by step 5 it has started to run.
    EXPECT_LT(race->getTimeLeft(), 60);
}

TEST_F(RaceClock, TrainingEndsWithoutAnOfferAndAFixedResult) {
    activity.setAnswer("canPlayVideo", JavaValue::ofBool(true));
    ASSERT_NE(startRace(0), nullptr);
    // Step 5 is past the lessons, where the clock runs again, so the single second left can pass.
    race->_guideStep = 5;
    race->_timeLeft = 1;
    // The 77 coins must not show up in the result: training pays a fixed 200 and 20 exps.
    race->_coinCount = 77;
    clockSteps(1);
    EXPECT_TRUE(race->isGameOver());
    EXPECT_FALSE(hud("Panel_Revive")->isVisible());
    seconds(1.05f);
    ASSERT_EQ(resultForms(), 1);
    RaceGameOverForm* form = resultForm();
    EXPECT_EQ(form->getTrackID(), 0);
    EXPECT_EQ(form->getReward(), 200);
    EXPECT_EQ(form->getExps(), 20);
    EXPECT_TRUE(form->getIsSuccess());
}

TEST_F(RaceClock, ScoringByMapAndDistance) {
    // Only full hundreds of metres pay. The map 1 row gives 37 coins + 9 x 2 = 55, while map 3
    // gives 6 a hundred: 15 x 6 = 90 at 1500 m but 14 x 6 = 84 at 1499 m. A distance equal to the
    // target is a success.
    struct Case {
        const char* what;
        int track, metres, coins, target;
        int reward, exps;
        bool success;
    } cases[] = {
        {"map 1, 950 m", 1, 950, 37, 360, 55, 24, true},       {"map 3, 950 m", 21, 950, 10, 1560, 64, 33, false},
        {"under 100 m", 1, 99, 12, 360, 12, 20, false},        {"target met exactly", 21, 1500, 0, 1500, 90, 42, true},
        {"one metre short", 21, 1499, 0, 1500, 84, 41, false}, {"level type 1", 5, 10, 3, 0, 3, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(addRace(c.track), nullptr);
        // A target of 0 in the table leaves the track's own target as it is.
        if (c.target) race->getTrack()->setTarget(c.target);
        // Adding 21, the largest rest below 22, shows that metres are rounded down: 1499 x 22 + 21
        // = 32999 is one unit short of 1500 m and still gives 1499.
        race->_distance = c.metres * 22 + 21;
        race->_coinCount = c.coins;
        const RaceGameLayer::Result r = race->computeResult();
        EXPECT_EQ(r.trackID, c.track);
        EXPECT_EQ(r.distance, c.metres);
        EXPECT_EQ(r.reward, c.reward);
        EXPECT_EQ(r.exps, c.exps);
        EXPECT_EQ(r.isSuccess, c.success);
        race->removeFromParent();
        frames(1);
    }
}

TEST_F(RaceClock, NothingPausesTheRaceOnceItIsOver) {
    // The race ends at the clock's next step (frame 60); the result follows a second later.
    struct Case {
        const char* name;
        int frameOfAsk;  // from the start
        bool byKey;
    };
    const Case cases[] = {{"pause button just before the end", 45, false},
                          {"pause button after the end", 70, false},
                          {"back key after the end", 70, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startRace(1), nullptr);
        race->_timeLeft = 1;
        frames(c.frameOfAsk);
        if (c.byKey) {
            backKey();
        } else {
            ASSERT_TRUE(tap(hud("Img_Pause")));
        }
        // In the first case the pause falls due at frame 45 + 30 = 75, after the end at frame 60.
        // These 40 frames reach frame 85, so a pause that was not dropped would show.
        frames(40);
        EXPECT_TRUE(race->isGameOver());
        EXPECT_EQ(race->getPauseLayer(), nullptr);
        seconds(1.0f);
        EXPECT_EQ(race->getGameState(), 2);
        EXPECT_EQ(resultForms(), 1);
        race->removeFromParent();
        frames(1);
    }
}

TEST_F(RaceClock, APauseAskedForIsDroppedWhenAnOverlayOpensMeanwhile) {
    // Back key in the half second after the pause button; resumed, no second overlay follows.
    ASSERT_NE(startRace(1), nullptr);
    frames(100);
    ASSERT_TRUE(tap(hud("Img_Pause")));
    frames(10);
    backKey();
    ASSERT_NE(race->getPauseLayer(), nullptr);
    // The button's own request was due 30 frames after its tap, so it comes up while the overlay
    // is open and must not wait for the resume.
    frames(60);
    ASSERT_TRUE(tap(eng::ui::Helper::seekWidgetByName(race->getPauseLayer(), "Img_Resume")));
    frames(60);
    EXPECT_EQ(race->getPauseLayer(), nullptr);
    race->removeFromParent();
    frames(1);

    // The revive offer opens in that half second, and the button is tapped again under it;
    // after the video the race runs on.
    activity.setAnswer("canPlayVideo", JavaValue::ofBool(true));
    ASSERT_NE(startRace(1), nullptr);
    race->_timeLeft = 1;
    // The tap at frame 45 asks for a pause at frame 75, but the offer opens at frame 60, so the
    // offer is there first.
    frames(45);
    ASSERT_TRUE(tap(hud("Img_Pause")));
    frames(20);
    ASSERT_TRUE(hud("Panel_Revive")->isVisible());
    seconds(1.0f);
    // The result of this tap is ignored, because the offer may cover the button. Either way no
    // pause may follow after the video.
    tap(hud("Img_Pause"));
    ASSERT_TRUE(tap(hud("Img_Relive")));
    seconds(1.0f);
    watchedVideo();
    frames(2);
    ASSERT_FALSE(hud("Panel_Revive")->isVisible());
    const int distance = race->getDistance();
    seconds(1.0f);
    EXPECT_EQ(race->getPauseLayer(), nullptr);
    EXPECT_GT(race->getDistance(), distance);
}

TEST_F(RaceClock, GameOverTwiceOpensOneResult) {
    ASSERT_NE(startRace(1), nullptr);
    frames(100);
    // The second call finds the race already over and must not start a second result. The three
    // scheduled callbacks have to be stopped at once, without a frame in between.
    race->prepareGameOver();
    race->prepareGameOver();
    EXPECT_FALSE(race->isScheduled("tick"));
    EXPECT_FALSE(race->isScheduled("check"));
    EXPECT_FALSE(race->isScheduled("cutDownTick"));
    ASSERT_TRUE(tapScreen());  // no jump after the end
    EXPECT_NE(race->getHorse()->getStatus(), ROLE_STATUS_JUMP);
    // One result is due after a second, so 3 s leave enough time for a wrongly opened second one
    // to appear.
    seconds(3.0f);
    EXPECT_EQ(resultForms(), 1);
}

}  // namespace
