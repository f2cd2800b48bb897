// The monkey: random input from the seed, biased towards the running scene's widgets, and the
// guard that ends a run on a failure and says how to replay it.
#include <gtest/gtest.h>

#include <signal.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Host.h"
#include "Monkey.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "host_test_files.h"
#include "support/EngineTestSupport.h"

namespace {

const eng::Size kScreen(1000, 600);

// A scene with one touchable panel (100 x 100 at 200, 300) and a hidden one beside it.
class MonkeyTest : public testing::Test {
protected:
    // The reset clears whatever an earlier test left in the director, so it must come before the
    // window and the scene are set up.
    void SetUp() override {
        engtest::director()->reset();
        engtest::useDesignWindow(kScreen.width, kScreen.height);
        scene = engtest::runNewScene();
        for (bool shown : {true, false}) {
            eng::ui::Layout* panel = eng::ui::Layout::create();
            panel->setContentSize(eng::Size(100, 100));
            panel->setPosition(eng::Vec2(shown ? 200 : 600, 300));
            panel->setTouchEnabled(true);
            panel->setVisible(shown);
            panel->setName(shown ? "Shown" : "Hidden");
            scene->addChild(panel);
        }
        engtest::stepFrames(1);
    }
    void TearDown() override { engtest::director()->reset(); }

    // Every command of `events` events, as "frame name args".
    std::vector<std::string> play(uint32_t seed, long events) {
        // Each call has its own Monkey, so two plays share no random state and can differ only by
        // seed. Frames are asked for in rising order from 0, and many may yield no command. The
        // frame cap keeps a monkey that never finishes from hanging the test; the check on done()
        // then fails instead.
        host::Monkey monkey(seed, events);
        std::vector<std::string> out;
        for (long frame = 0; !monkey.done() && frame < 100000; ++frame) {
            for (const host::ScriptCommand& c : monkey.commandsAt(frame, scene, kScreen)) {
                std::string line = std::to_string(frame) + " " + c.name;
                for (const std::string& a : c.args) line += " " + a;
                out.push_back(line);
            }
        }
        EXPECT_TRUE(monkey.done());
        EXPECT_EQ(monkey.eventsBegun(), events);
        return out;
    }
    eng::Scene* scene = nullptr;
};

}  // namespace

TEST_F(MonkeyTest, TouchSpotsAreTheReachableWidgets) {
    const std::vector<host::TouchSpot> spots = host::touchSpots(scene);
    // The hidden panel differs from the shown one only in place, name and visibility, so its
    // absence shows that invisible widgets are skipped.
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_EQ(spots[0].name, "Shown");
    EXPECT_EQ(spots[0].world, eng::Rect(200, 300, 100, 100));
}

TEST_F(MonkeyTest, OneSeedOneSequenceOfEveryKindOfEvent) {
    const std::vector<std::string> events = play(11, 600);
    EXPECT_EQ(play(11, 600), events);
    EXPECT_NE(play(12, 600), events);

    std::map<std::string, int> kinds;
    int onWidget = 0, downs = 0, secondFinger = 0;
    for (const std::string& line : events) {
        char name[32] = "";
        float x = -1, y = -1;
        int id = 0;
        // The skipped frame number does not count towards the result, so a name with x, y and
        // finger id gives 4. Commands without coordinates leave x and y at -1.
        const int got = std::sscanf(line.c_str(), "%*d %31s %f %f %d", name, &x, &y, &id);
        ++kinds[name];
        if (std::string(name) != "down") continue;
        ++downs;
        EXPECT_TRUE(x >= 0 && x <= kScreen.width && y >= 0 && y <= kScreen.height) << line;
        // The bounds of the shown panel from SetUp.
        if (x >= 200 && x <= 300 && y >= 300 && y <= 400) ++onWidget;
        if (got == 4 && id == 1) ++secondFinger;
    }
    for (const char* kind : {"down", "move", "up", "key", "background", "foreground", "video"})
        EXPECT_GT(kinds[kind], 0) << kind;
    // Equal counts mean that a finished monkey leaves no finger down and the app not in the
    // background.
    EXPECT_EQ(kinds["down"], kinds["up"]);
    EXPECT_EQ(kinds["background"], kinds["foreground"]);
    EXPECT_GT(secondFinger, 0);
    // Three touches in four go to the one widget; the rest anywhere (rarely on it).
    EXPECT_GT(onWidget, downs * 6 / 10);
    EXPECT_LT(onWidget, downs * 9 / 10);
}

TEST(MonkeyGuard, AnErrorLineEndsTheRunWithItsReplay) {
    // Registered on the class, not on one host, so it is in place before the script that uses it
    // is loaded.
    host::Host::registerCommand("logerror", [](const host::ScriptCommand&) {
        ENG_LOGE("test", "a safety check failed");
        return true;
    });
    hosttest::TempDir temp;
    const std::string dir = temp.path;
    // One second is frame 60 counted from 0, which makes 61 frames run once that frame has ended.
    hosttest::writeFile(dir + "/fail.script", "1 logerror\n");
    host::HostOptions o;
    o.assetsDir = STABLEMATE_ASSETS_DIR;
    o.saveFile = dir + "/save.db";
    o.scriptFile = dir + "/fail.script";
    o.seed = 5;
    o.date = 1718000000;
    o.monkey = 1000;
    o.logLevel = "none";  // the guard sees error lines even so
    testing::internal::CaptureStderr();
    {
        host::Host h;
        std::string err;
        ASSERT_TRUE(h.start(o, err)) << err;
        h.run();
        EXPECT_TRUE(h.failed());
        EXPECT_EQ(h.framesRun(), 61);  // stopped after the frame that logged
    }
    const std::string said = testing::internal::GetCapturedStderr();
    eng::Director::getInstance()->reset();
    EXPECT_NE(said.find("an error-level log line ended the run: test: a safety check failed"), std::string::npos)
        << said;
    // The count to replay is the event reached, not the 1000 asked for. The run ended before the
    // monkey's first event, so it is 0, and the script alone brings the failure back.
    EXPECT_NE(said.find("replay it with --seed 5 --date 1718000000 --script " + dir + "/fail.script --monkey 0"),
              std::string::npos)
        << said;
}

TEST(MonkeyGuardDeath, ACrashOrAHangSaysWhereTheMonkeyWas) {
    // This style runs the test program afresh for each death test, so the child does not inherit
    // the state of threads started by earlier tests.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Any unclean end is accepted, because a sanitizer build may report the fault and exit with
    // its own code where a plain build dies by the signal. The pattern allows both wordings, and
    // lines of a report in between.
    EXPECT_EXIT(
        {
            host::MonkeyGuard guard("--seed 9");
            guard.setEvent(42, 100);
            raise(SIGSEGV);
        },
        [](int status) { return status != 0; },
        "a (crash|sanitizer report) ended the run\n(.|\n)*at event 42 of 100; replay it with --seed 9 --monkey 42");
    // The limit is 1 s without a finished frame. After one frameDone the child only sleeps, so the
    // guard itself has to end it. pause() returns after a handled signal, hence the loop around
    // it.
    EXPECT_EXIT(
        {
            host::MonkeyGuard guard("--seed 9", 1);
            guard.setEvent(7, 100);
            guard.frameDone();
            for (;;) pause();
        },
        testing::ExitedWithCode(host::MonkeyGuard::kHangExitCode),
        "a hang ended the run: no frame for 1 s\nmonkey: at event 7 of 100; replay it with --seed 9 --monkey 7");
}
