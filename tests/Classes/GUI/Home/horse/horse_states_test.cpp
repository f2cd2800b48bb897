// The horse body over frames: animation states and their follow-ups, eating in stages, the
// race's jump and fall, pick-ups, super mode and the splash.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GUI/Home/horse/horse_fixture.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/base/Log.h"

namespace {

using horsetest::HorseTest;

// Steps a horse body frame by frame and checks when its animations, callbacks, sounds and timers
// take effect. A test starts a state, advances with run() where frame numbers matter or seconds()
// where they don't, and then reads back status, animation, sounds and attach mode. Listeners made
// by recorder() append to `calls`, stamped with `now`, which only run() moves, so mixing in
// seconds() would leave the stamps behind. At 60 frames a second, due times are checked from both
// sides, for example after 1.9 s and again 0.2 s later.
class HorseStates : public HorseTest {
protected:
    // Calls of a listener: (frames since `start()`, value).
    struct Call {
        int frame;
        int value;
        bool operator==(const Call& o) const { return frame == o.frame && value == o.value; }
    };
    std::vector<Call> calls;
    // Starts at 0 in each test, since the test library builds a new fixture object for each one.
    int now = 0;
    // The callback keeps a bare `this`, so it must not outlive the fixture; TearDown() resets the
    // director before the fixture goes.
    RoleArmature::IntCallback recorder() {
        return [this](int v) { calls.push_back({now, v}); };
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the frame is stepped, so a callback fired during the first frame is
            // stamped 1 and one fired before any frame is stamped 0.
            ++now;
            frames(1);
        }
    }
    // Drops the frame stamps, for checks where only the order and number of the reports matter.
    std::vector<int> values() const {
        std::vector<int> out;
        for (const Call& c : calls) out.push_back(c.value);
        return out;
    }
    // False both when the image is not found and when it is hidden, so a false result alone does
    // not prove that a splash exists.
    static bool splashShowing(RoleArmature* body) {
        eng::Node* image = eng::ui::findNodeByName(body->getSplashNode(), "Img_Splash");
        return image && image->isVisible();
    }
    // Counts direct children only, so particles placed deeper, such as under the overlay, are not
    // included.
    static int bursts(RoleArmature* body) {
        int n = 0;
        for (eng::Node* child : body->getChildren()) {
            if (dynamic_cast<eng::ParticleSystem*>(child)) ++n;
        }
        return n;
    }
};

// ---- states -------------------------------------------------------------------------------------

struct StateCase {
    const char* what;
    // Called on a new body for each row through a member pointer, so it fits only methods that
    // take no arguments.
    void (RoleArmature::*play)();
    const char* animation;
    bool loop;
    int status;  // -1: unchanged
    int sound;   // 0: none
    // True if the body returns to idle by itself two seconds after the state began.
    bool backToIdle;
};

TEST_F(HorseStates, EachStatePlaysItsAnimationAndSound) {
    const StateCase cases[] = {
        {"walk", &RoleArmature::playWalkAnimation, "foot", true, ROLE_STATUS_WALK, 0, false},
        {"idle", &RoleArmature::playIdleAnimation, "stand00", true, ROLE_STATUS_IDLE, 0, false},
        {"run", &RoleArmature::playRunAnimation, "run", true, ROLE_STATUS_RUN, 0, false},
        {"spirit", &RoleArmature::playSpiritAnimation, "spirit", false, ROLE_STATUS_SPIRIT, 304, true},
        {"comfortable", &RoleArmature::playComfortableAnimation, "comfortable", false, ROLE_STATUS_COMFORTABLE, 302,
         true},
        {"ready to run", &RoleArmature::playReadyRunAnimation, "spirit", false, -1, 304, false},
        {"ready to use", &RoleArmature::playReadyUseAnimation, "spirit", false, -1, 304, true},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        RoleArmature* body = addBody();
        // Walking first gives the rows with status -1 a known status to keep.
        body->playWalkAnimation();
        // Cleared after the walk begins, so the counts below cover just the state under test.
        clearSounds();
        (body->*c.play)();
        EXPECT_EQ(animationOn(body), c.animation);
        EXPECT_EQ(loops(body), c.loop);
        EXPECT_EQ(body->getStatus(), c.status < 0 ? ROLE_STATUS_WALK : c.status);
        if (c.sound) {
            EXPECT_EQ(timesPlayed(c.sound), 1);
        } else {
            EXPECT_TRUE(eng::AudioEngine::getInstance()->playingEffects().empty());
        }
        // 114 frames here and 12 more below bracket the return to idle, which is due at frame 120.
        seconds(1.9f);
        EXPECT_EQ(animationOn(body), c.animation);
        seconds(0.2f);
        if (c.backToIdle) {
            EXPECT_EQ(animationOn(body), "stand00");
            EXPECT_EQ(body->getStatus(), ROLE_STATUS_IDLE);
        } else {
            EXPECT_EQ(animationOn(body), c.animation);
        }
        body->removeFromParent();
    }
}

TEST_F(HorseStates, ANewStateCancelsThePendingReturnToIdle) {
    // The horse-choosing module sends a horse that was just taken into use running away.
    RoleArmature* body = addBody();
    body->playReadyUseAnimation();
    // Half of the two-second wait has passed, so the return to idle is still pending when the run
    // begins.
    seconds(1.0f);
    body->playRunAnimation();
    // Four seconds in all, well past the moment when the cancelled return would have put the horse
    // back to idle.
    seconds(3.0f);
    EXPECT_EQ(animationOn(body), "run");
    EXPECT_EQ(body->getStatus(), ROLE_STATUS_RUN);
}

TEST_F(HorseStates, EatingReportsItsStagesThenCompletes) {
    RoleArmature* body = addBody();
    body->playIdleAnimation();
    body->playEatAnimation(recorder());
    EXPECT_EQ(body->getStatus(), ROLE_STATUS_EAT);
    EXPECT_EQ(animationOn(body), "eat");
    EXPECT_FALSE(loops(body));
    run(200);
    // The sample skeleton bites at 0.6, 1.2 and 1.8 s and ends at 2.4 s.
    ASSERT_EQ(values(), (std::vector<int>{1, 2, 3, 0}));
    // Seconds times 60 gives the frame: 0.6 s is frame 36 and the end at 2.4 s is frame 144. One
    // frame of slack allows for float rounding of the time steps.
    EXPECT_NEAR(calls[0].frame, 36, 1);
    EXPECT_NEAR(calls[1].frame, 72, 1);
    EXPECT_NEAR(calls[2].frame, 108, 1);
    EXPECT_NEAR(calls[3].frame, 144, 1);
    // Completion cleared the listener: nothing more, and a later jump reports to its own.
    EXPECT_EQ(body->getStatus(), ROLE_STATUS_EAT);
    calls.clear();
    body->playIdleAnimation();
    run(200);
    EXPECT_TRUE(calls.empty());
}

TEST_F(HorseStates, EatingAgainFromTheLastStageKeepsTheNewListener) {
    RoleArmature* body = addBody();
    std::vector<int> second;
    body->playEatAnimation([&](int stage) {
        calls.push_back({now, stage});
        // The new listener is set while the old one is still being called. The body must therefore
        // clear the old one before calling it, or it would wipe out the new one.
        if (stage == 0) body->playEatAnimation([&](int s) { second.push_back(s); });
    });
    // Two meals of 144 frames need 288, so 300 covers both.
    run(300);
    EXPECT_EQ(values(), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(second, (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(HorseStates, AnEatingCallbackMayRemoveTheBody) {
    RoleArmature* body = addBody();
    body->playEatAnimation([&](int stage) {
        calls.push_back({now, stage});
        // Removing the body in the middle of the meal must end the reports: neither stage 3 nor
        // the final 0 may follow.
        if (stage == 2) body->removeFromParent();
    });
    run(200);
    EXPECT_EQ(values(), (std::vector<int>{1, 2}));
}

TEST_F(HorseStates, ClearEventsSilencesTheEating) {
    RoleArmature* body = addBody();
    body->playEatAnimation(recorder());
    // Frame 40 lies between the first bite at 36 and the second at 72, so exactly one report has
    // arrived before the events are cleared.
    run(40);
    body->clearEvents();
    run(200);
    EXPECT_EQ(values(), std::vector<int>{1});
}

// ---- jump and fall ------------------------------------------------------------------------------

TEST_F(HorseStates, JumpRisesAndLandsRunning) {
    RoleArmature* body = addBody();
    auto* shadow = eng::ui::ImageView::create();
    scene->addChild(shadow);
    // The shadow is a separate node in the scene, so it doesn't rise with the body; the body only
    // changes its width.
    body->setHorseShaddow(shadow);
    body->playRunAnimation();
    const eng::Vec2 ground = body->getPosition();
    const eng::Vec2 blockHome = body->getColliderBlocks()[0]->getPosition();
    clearSounds();

    body->playJumpAnimation(recorder());
    EXPECT_EQ(body->getStatus(), ROLE_STATUS_JUMP);
    EXPECT_EQ(animationOn(body), "jump");
    EXPECT_EQ(timesPlayed(310), 1);
    // The collider moves up by 100 as soon as the jump starts, before any frame has passed, while
    // the body itself still has to rise.
    EXPECT_EQ(body->getColliderBlocks()[0]->getPosition().y, blockHome.y + 100);
    run(27);  // 0.45 s: the top of the jump, the shadow narrowest
    EXPECT_NEAR(body->getPositionY() - ground.y, 120.0f, 3.0f);
    EXPECT_NEAR(shadow->getScaleX(), 0.6f, 0.01f);
    EXPECT_EQ(shadow->getScaleY(), 1.0f);
    // This makes 52 frames, just short of the landing at 0.9 s (frame 54); the next four carry it
    // past.
    run(25);
    EXPECT_TRUE(calls.empty());
    run(4);
    ASSERT_EQ(values(), std::vector<int>{0});
    EXPECT_NEAR(calls[0].frame, 54, 1);
    // Compared exactly: landing must put the body back on its starting point, or small errors
    // would add up over many jumps.
    EXPECT_EQ(body->getPosition(), ground);
    EXPECT_EQ(body->getStatus(), ROLE_STATUS_RUN);
    EXPECT_EQ(animationOn(body), "run");
    EXPECT_EQ(body->getColliderBlocks()[0]->getPosition(), blockHome);
    EXPECT_FALSE(body->getIsFall());
    run(10);
    EXPECT_EQ(shadow->getScaleX(), 1.0f);
}

TEST_F(HorseStates, HitWhileRunningFallsAtOnceAndIgnoresASecondHit) {
    RoleArmature* body = addBody();
    auto* shadow = eng::ui::ImageView::create();
    scene->addChild(shadow);
    body->setHorseShaddow(shadow);
    body->playRunAnimation();
    clearSounds();

    body->fall(recorder());
    EXPECT_TRUE(body->getIsFall());
    EXPECT_EQ(body->getStatus(), ROLE_STATUS_FALL);
    EXPECT_EQ(animationOn(body), "fall");
    EXPECT_EQ(timesPlayed(309), 1);
    // The 0 arrives inside the call to fall(), before any frame; the 1 that ends the fall comes
    // two seconds later.
    EXPECT_EQ(values(), std::vector<int>{0});
    EXPECT_FLOAT_EQ(shadow->getScaleX(), 1.3f);

    run(60);
    std::vector<int> second;
    // The second hit comes halfway through the fall. It must not replay the sound, restart the
    // timer or replace the first listener.
    body->fall([&](int v) { second.push_back(v); });
    EXPECT_EQ(timesPlayed(309), 1);
    // 118 frames since the hit, two short of the end at 120; the next four cross it.
    run(58);
    EXPECT_EQ(values(), std::vector<int>{0});
    EXPECT_TRUE(body->getIsFall());
    run(4);
    EXPECT_EQ(values(), (std::vector<int>{0, 1}));
    EXPECT_NEAR(calls[1].frame, 120, 1);
    EXPECT_FALSE(body->getIsFall());
    EXPECT_EQ(body->getStatus(), ROLE_STATUS_RUN);
    EXPECT_EQ(shadow->getScaleX(), 1.0f);
    run(200);
    EXPECT_TRUE(second.empty());
}

TEST_F(HorseStates, HitWhileJumpingFallsAfterLanding) {
    RoleArmature* body = addBody();
    body->playRunAnimation();
    std::vector<Call> jump;
    body->playJumpAnimation([&](int v) { jump.push_back({now, v}); });
    run(20);
    // In mid-air the hit is only remembered: the fall flag goes up, but the status stays at jump
    // and the listener hears nothing yet.
    body->fall(recorder());
    EXPECT_TRUE(body->getIsFall());
    EXPECT_EQ(body->getStatus(), ROLE_STATUS_JUMP);
    EXPECT_TRUE(calls.empty());
    run(40);
    ASSERT_EQ(jump.size(), 1u);
    EXPECT_EQ(jump[0].value, 0);
    EXPECT_EQ(body->getStatus(), ROLE_STATUS_FALL);
    ASSERT_EQ(values(), std::vector<int>{0});
    // The waiting fall begins in the very frame in which the jump reports its landing.
    EXPECT_EQ(calls[0].frame, jump[0].frame);
    // The fall starts at about frame 54 and lasts 120 more, to about 174; this brings the count to
    // 185.
    run(125);
    EXPECT_EQ(values(), (std::vector<int>{0, 1}));
    EXPECT_EQ(body->getStatus(), ROLE_STATUS_RUN);
    EXPECT_FALSE(body->getIsFall());
}

TEST_F(HorseStates, AHitInAnotherStateWaitsForTheNextJump) {
    RoleArmature* body = addBody();
    body->playIdleAnimation();
    body->fall(recorder());
    EXPECT_TRUE(body->getIsFall());
    EXPECT_EQ(body->getStatus(), ROLE_STATUS_IDLE);
    // No timer starts a remembered hit, so it can wait as long as it likes.
    run(200);
    EXPECT_TRUE(calls.empty());
    body->playJumpAnimation(nullptr);
    // The jump lands at frame 54, and the old hit then starts its fall even though this jump has
    // no listener.
    run(60);
    EXPECT_EQ(body->getStatus(), ROLE_STATUS_FALL);
    EXPECT_EQ(values(), std::vector<int>{0});
}

TEST_F(HorseStates, AFallCallbackMayRemoveTheBody) {
    RoleArmature* body = addBody();
    body->playRunAnimation();
    body->fall([&](int v) {
        calls.push_back({now, v});
        // Value 1 is the last report of the fall, so the body goes away while its own end-of-fall
        // step is still running.
        if (v == 1) body->removeFromParent();
    });
    run(180);
    EXPECT_EQ(values(), (std::vector<int>{0, 1}));
}

// ---- pick-ups, super mode, splash ----------------------------------------------------------------

TEST_F(HorseStates, SplashPlaysOnlyAfterInitEffect) {
    RoleArmature* body = addBody();
    clearSounds();
    body->playSplashEffect();
    body->enableShieldMode();
    // These three calls are made before initEffect() and must work without a splash node. Just one
    // of them plays sound 358.
    body->disableAttachMode(true);
    EXPECT_EQ(body->getSplashNode(), nullptr);
    EXPECT_EQ(timesPlayed(358), 1);  // the sound plays all the same

    body->initEffect();
    eng::Node* splash = body->getSplashNode();
    ASSERT_NE(splash, nullptr);
    // As a child of the body, the splash moves along with it.
    EXPECT_EQ(splash->getParent(), body);
    EXPECT_EQ(splash->getPosition(), eng::Vec2(0, 160));
    EXPECT_EQ(splash->getLocalZOrder(), 20);
    EXPECT_EQ(splash->getScale(), 2.0f);
    EXPECT_FALSE(splashShowing(body));
    body->playSplashEffect();
    run(2);
    EXPECT_TRUE(splashShowing(body));
    run(30);
    EXPECT_FALSE(splashShowing(body));
    // Played again and again, one timeline stays on the node.
    for (int i = 0; i < 5; ++i) body->playSplashEffect();
    // A replay must replace the running timeline, or five quick calls would leave five of them
    // driving the same image.
    EXPECT_EQ(splash->getNumberOfRunningActions(), 1u);
}

TEST_F(HorseStates, ShieldStaysUntilDroppedAndBurstsOnlyWithoutEffect) {
    RoleArmature* body = addBody();
    body->initEffect();
    eng::ui::Widget* shield = overlayWidget(body, "Img_Item_Shield");
    clearSounds();
    body->enableShieldMode();
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_SHIELD);
    EXPECT_TRUE(shield->isVisible());
    run(2);
    EXPECT_TRUE(splashShowing(body));
    // A shield has no timer, unlike the ten-second magnet, so half a minute changes nothing.
    seconds(30.0f);
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_SHIELD);

    // An obstacle uses it up: splash and sound, no burst.
    body->disableAttachMode(true);
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_NONE);
    EXPECT_FALSE(shield->isVisible());
    EXPECT_EQ(timesPlayed(358), 1);
    EXPECT_EQ(bursts(body), 0);

    // A magnet replaces a shield: the shield bursts where it was.
    body->enableShieldMode();
    // Cleared once the shield is back on, so the zero below speaks for the exchange alone.
    clearSounds();
    body->enableMagnetMode();
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_MAGNET);
    EXPECT_FALSE(shield->isVisible());
    ASSERT_EQ(bursts(body), 1);
    EXPECT_EQ(timesPlayed(358), 0);
    for (eng::Node* child : body->getChildren()) {
        auto* burst = dynamic_cast<eng::ParticleSystem*>(child);
        if (!burst) continue;
        // The burst takes the shield's depth and place, so it appears exactly where the shield
        // vanished.
        EXPECT_EQ(burst->getLocalZOrder(), shield->getLocalZOrder());
        EXPECT_EQ(burst->getPosition(), shield->getPosition());  // the overlay sits at the body's origin
        EXPECT_TRUE(burst->isAutoRemoveOnFinish());
    }
    seconds(3.0f);
    EXPECT_EQ(bursts(body), 0);
}

TEST_F(HorseStates, MagnetLastsTenSecondsAndRestartsWhenTakenAgain) {
    RoleArmature* body = addBody();
    body->initEffect();
    eng::ui::Widget* magnet = overlayWidget(body, "Img_Item_Magnet");
    clearSounds();
    body->enableMagnetMode();
    EXPECT_TRUE(magnet->isVisible());
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_MAGNET);
    seconds(5.0f);
    body->enableMagnetMode();
    // The first magnet's timer would have run out five seconds into this wait. That the mode is
    // still on shows that taking it again replaced the old timer.
    seconds(9.9f);
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_MAGNET);
    EXPECT_EQ(timesPlayed(358), 0);
    seconds(0.2f);
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_NONE);
    EXPECT_FALSE(magnet->isVisible());
    EXPECT_EQ(timesPlayed(358), 1);
    EXPECT_TRUE(splashShowing(body));

    // A shield replaces a magnet: the magnet just goes, its timer with it.
    body->enableMagnetMode();
    body->enableShieldMode();
    EXPECT_FALSE(magnet->isVisible());
    EXPECT_EQ(bursts(body), 0);
    clearSounds();
    // Longer than the magnet's ten seconds: a timer left over from it would take the shield away
    // here and play sound 358.
    seconds(11.0f);
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_SHIELD);
    EXPECT_EQ(timesPlayed(358), 0);
}

TEST_F(HorseStates, SuperModeDropsTheShieldRefusesNewOnesAndKeepsAMagnet) {
    // The capture must exist before super mode is switched on, or the first message would be
    // missed.
    eng::ScopedLogCapture log;
    RoleArmature* body = addBody();
    body->initEffect();
    body->enableShieldMode();
    // Lets the shield's own splash finish, so the one seen after super mode starts belongs to
    // super mode.
    run(40);
    clearSounds();
    std::vector<int> ended;
    body->enabledSuperMode([&](int v) { ended.push_back(v); });
    EXPECT_TRUE(body->isSuperModeEnabeled());
    EXPECT_TRUE(log.contains("RoleArmature_bIsSuperMode==true"));
    EXPECT_TRUE(body->getSuperEffect()->isVisible());
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_NONE);
    EXPECT_EQ(bursts(body), 1);      // the drop itself bursts...
    EXPECT_EQ(timesPlayed(358), 1);  // ...and super mode plays its own sound
    run(2);
    EXPECT_TRUE(splashShowing(body));

    body->enableShieldMode();
    // The request is refused without an error, so a caller has to read the attach mode to know
    // whether the shield was taken.
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_NONE);
    EXPECT_FALSE(overlayWidget(body, "Img_Item_Shield")->isVisible());

    // A magnet taken in super mode starts without a splash and keeps its own 10 s.
    seconds(1.0f);
    body->enableMagnetMode();
    run(2);
    EXPECT_FALSE(splashShowing(body));
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_MAGNET);

    clearSounds();
    // With the short runs above this is frame 598 of super mode, just before its end at 600. The
    // magnet began at frame 62 and so lasts until 662.
    seconds(8.9f);  // 9.9 s of super mode
    EXPECT_TRUE(ended.empty());
    seconds(0.2f);
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_FALSE(body->isSuperModeEnabeled());
    EXPECT_FALSE(body->getSuperEffect()->isVisible());
    EXPECT_TRUE(log.contains("RoleArmature  _bIsSuperMode==false"));
    EXPECT_EQ(timesPlayed(358), 1);
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_MAGNET);
    // Frame 670 is past the magnet's own end at 662, which adds the second sound counted below.
    seconds(1.0f);
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_NONE);
    EXPECT_EQ(timesPlayed(358), 2);
}

TEST_F(HorseStates, SuperModeTwiceRunsTwoTimers) {
    RoleArmature* body = addBody();
    std::vector<int> first, second;
    body->enabledSuperMode([&](int v) { first.push_back(v); });
    seconds(4.0f);
    body->enabledSuperMode([&](int v) { second.push_back(v); });
    seconds(6.1f);
    EXPECT_EQ(first, std::vector<int>{0});
    // The first timer switches the mode off at ten seconds, although the second call came at four
    // and its timer still has almost four seconds to run.
    EXPECT_FALSE(body->isSuperModeEnabeled());
    EXPECT_TRUE(second.empty());
    // Now 14.1 s in. The second listener still gets its report at 14 s, even though the mode was
    // already off.
    seconds(4.0f);
    EXPECT_EQ(second, std::vector<int>{0});
}

TEST_F(HorseStates, DisableSuperModeByHandPlaysTheEffectOnlyWhenAsked) {
    RoleArmature* body = addBody();
    // A null listener is accepted when the caller does not need to know about the end.
    body->enabledSuperMode(nullptr);
    clearSounds();
    body->disableSuperMode(false);
    EXPECT_FALSE(body->isSuperModeEnabeled());
    EXPECT_EQ(timesPlayed(358), 0);
    // The mode is already off here, yet asking for the effect still plays its sound.
    body->disableSuperMode(true);
    EXPECT_EQ(timesPlayed(358), 1);
}

TEST_F(HorseStates, TimedFollowUpsStopWithTheBody) {
    RoleArmature* body = addBody();
    body->initEffect();
    std::vector<int> ended;
    body->enableMagnetMode();
    body->enabledSuperMode([&](int v) { ended.push_back(v); });
    body->playRunAnimation();
    // Three follow-ups are now pending: the end of the magnet, of super mode and of the fall. Only
    // the fall's opening 0 has been reported.
    body->fall(recorder());
    body->removeFromParent();
    // Outlasts the longest of them, ten seconds, so any timer that survived the removal would have
    // shown itself.
    seconds(12.0f);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(values(), std::vector<int>{0});
}

}  // namespace
