// Runs the real start-up path of the host twice on one save file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Core/JorUtils.h"
#include "Core/SaveManage.h"
#include "Host.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Scene.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/base/UserDefault.h"
#include "host_test_files.h"

namespace {

// Makes a new directory on each call, so a caller that wants a second start on the same save must
// keep the returned path.
std::string tempSave() { return hosttest::tempDir() + "/save.db"; }

// The host is gone when this returns, but the director and the save store are singletons that
// outlive it. So the caller can read the store afterwards, and resets the director before the next
// start. The ASSERT leaves only this function, not the test that called it.
void runHost(const std::string& save) {
    host::HostOptions o;
    o.assetsDir = STABLEMATE_ASSETS_DIR;
    o.saveFile = save;
    o.frames = 12;
    o.logLevel = "warn";
    host::Host h;
    std::string err;
    ASSERT_TRUE(h.start(o, err)) << err;
    h.run();
    EXPECT_EQ(h.framesRun(), 12);
}

// What a run drew from its random sources: the game's rand() after some frames on the home
// screen, and the first particles of a system made then.
struct Draws {
    std::vector<int> rands;
    std::vector<float> particles;
    // Floats are compared exactly on purpose: a replay must give the same values, not close ones.
    bool operator==(const Draws& o) const { return rands == o.rands && particles == o.particles; }
};

// The temporary directory is declared before the host, so it is removed only after the host has
// been destroyed. Without a seed the host picks one and logs it at info level, hence the log level
// here. Checks are EXPECT because ASSERT cannot be used in a function that returns a value.
Draws runSeeded(std::optional<uint32_t> seed, std::optional<double> date = std::nullopt) {
    hosttest::TempDir temp;
    host::HostOptions o;
    o.assetsDir = STABLEMATE_ASSETS_DIR;
    o.saveFile = temp.path + "/save.db";
    o.frames = 200;
    o.logLevel = "info";
    o.seed = seed;
    o.date = date;
    host::Host h;
    std::string err;
    Draws d;
    EXPECT_TRUE(h.start(o, err)) << err;
    h.run();
    // Read after 200 frames, these numbers match only if the game also made the same count of
    // rand() calls in both runs.
    for (int i = 0; i < 4; ++i) d.rands.push_back(std::rand());
    auto* ps = eng::ParticleSystemQuad::create("effect/Home/effect_circle_particle.plist");
    EXPECT_NE(ps, nullptr);
    if (ps) {
        // The system must hang in the running scene for the steps below to emit and move its
        // particles.
        eng::Director::getInstance()->getRunningScene()->addChild(ps);
        for (int i = 0; i < 10; ++i) h.step();
        // Two coordinates of at most three particles, so a full sample holds six floats.
        for (size_t i = 0; i < 3 && i < static_cast<size_t>(ps->getParticleCount()); ++i) {
            d.particles.push_back(ps->getParticlePosition(i).x);
            d.particles.push_back(ps->getParticlePosition(i).y);
        }
    }
    // Comes last because the particles read above belong to the running scene.
    eng::Director::getInstance()->reset();
    return d;
}

}  // namespace

TEST(HostRun, TheLoggedSeedReplaysEveryRandomSource) {
    std::string logged;
    Draws first;
    {
        // The capture covers the first run alone, so the seed found is that run's and not a
        // replay's.
        eng::ScopedLogCapture capture;
        first = runSeeded(std::nullopt);
        for (const auto& line : capture.sink().lines())
            if (line.level == eng::LogLevel::Info && line.text.rfind("seed ", 0) == 0) logged = line.text.substr(5);
    }
    ASSERT_FALSE(logged.empty()) << "no seed logged at info";
    EXPECT_EQ(first.particles.size(), 6u);
    // The logged text is all that passes from the first run to the replay, as it would for someone
    // copying it to --seed.
    const uint32_t seed = static_cast<uint32_t>(std::stoul(logged));
    EXPECT_EQ(runSeeded(seed), first);
    // A source that ignored the seed but always started alike would pass the replay check; a
    // neighbouring seed exposes it.
    Draws other = runSeeded(seed + 1);
    EXPECT_NE(other.rands, first.rands);
    EXPECT_NE(other.particles, first.particles);
}

TEST(HostRun, TheDateSetsTheGameClock) {
    runSeeded(1, 1700000000.0);  // epoch seconds; 200 frames of play move the clock by 3.33 s
    // The cast drops the fraction. Even with the ten extra particle steps the clock has moved only
    // 210 / 60 = 3.5 s, which still ends in 3.
    EXPECT_EQ(static_cast<long>(eng::Clock::nowSeconds()), 1700000003L);
    double midnight = 0;
    ASSERT_TRUE(host::parseDate("2031-07-04", midnight));
    runSeeded(1, midnight);
    // The first ten characters are year, month, day and hour, so the few seconds played do not
    // alter them.
    EXPECT_EQ(jor::JorUtils::getcurrTime().substr(0, 10), "2031070400");
}

TEST(HostRun, FirstRunDefaultsAreWrittenOnceAndNeverAgain) {
    const std::string save = tempSave();
    runHost(save);

    auto* store = eng::UserDefault::getInstance();
    const std::string installed = SaveMapping::getSaveKey(SAVE_ID_BOOL_IS_FIRST_INSTALL);
    const std::string coins = SaveMapping::getSaveKey(SAVE_ID_INT_COIN);
    EXPECT_TRUE(store->getBoolForKey(installed));
    EXPECT_EQ(store->getIntegerForKey(SaveMapping::getSaveKey(SAVE_ID_INT_GAME_DAYS)), 1);
    EXPECT_TRUE(store->hasKey(coins));
    // The fallback of -7 proves that the 0 was stored; a missing key would give -7.
    EXPECT_EQ(store->getIntegerForKey(coins, -7), 0);
    EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_HorseID"), 1);
    EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Lv"), 1);
    EXPECT_TRUE(store->getBoolForKey("Enum_SaveID_Own_Horse1"));
    EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Horse1_Food"), 100);
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Horse1_Cleaning_" + n), 25);
        EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Horse1_Health_" + n), 25);
        EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Horse1_Equip" + n, -1), 0);
    }
    EXPECT_EQ(store->getIntegerForKey("Food_1_Number"), 3);
    EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_PassTrack"), -1);
    EXPECT_FALSE(store->hasKey("Enum_SaveID_Exp"));

    // The player plays on; a second start must keep every value as it is now.
    store->setIntegerForKey(coins, 480);
    // Zero is the telling case: a start that took 0 for a missing value would put the first-run 3
    // back.
    store->setIntegerForKey("Food_1_Number", 0);
    store->setIntegerForKey("Enum_SaveID_Horse1_Food", 12);
    eng::Director::getInstance()->reset();
    runHost(save);
    // The same store object now serves the second run, so make sure it still has the same file
    // before trusting its values.
    EXPECT_EQ(store->getFilePath(), save);
    EXPECT_EQ(store->getIntegerForKey(coins), 480);
    EXPECT_EQ(store->getIntegerForKey("Food_1_Number"), 0);
    EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Horse1_Food"), 12);
    eng::Director::getInstance()->reset();
}

TEST(HostRun, AppAndActivityCommands) {
    hosttest::TempDir temp;
    const std::string dir = temp.path;
    // Times are script seconds at 60 frames each. The app is away from 1 to 2, and that second
    // adds no game frames, so the gift at 2.5 lands on frame (2.5 - 1) * 60 = 90 and the video at
    // 3 on frame 120.
    hosttest::writeFile(dir + "/app.script",
                        "1 background\n1.5 key back\n2 foreground\n2.5 gift 25\n3 video\n3.5 gift 12x\n");
    host::HostOptions o;
    o.assetsDir = STABLEMATE_ASSETS_DIR;
    o.saveFile = dir + "/save.db";
    o.scriptFile = dir + "/app.script";
    o.frames = 240;
    o.logLevel = "error";
    eng::RecordingTraceSink trace;
    // The trace keeps a bare pointer to this local sink, so it is cleared below, once the host is
    // gone and before the sink goes out of scope.
    eng::Trace::setSink(&trace);
    eng::ScopedLogCapture capture;
    {
        host::Host h;
        std::string err;
        ASSERT_TRUE(h.start(o, err)) << err;
        h.run();
    }
    eng::Trace::setSink(nullptr);
    eng::Director::getInstance()->reset();

    // Finds the first trace line whose text after the frame number equals the given text in full,
    // and returns it with its number. No match gives an empty string, which then fails the
    // comparison and shows what was expected.
    auto lineOf = [&](const std::string& text) {
        for (const std::string& l : trace.lines)
            if (l.size() > text.size() && l.compare(l.find(' ') + 1, std::string::npos, text) == 0) return l;
        return std::string();
    };
    // In the background the game's frames stand still: the back key and the return come on
    // the frame the game was left on.
    EXPECT_EQ(lineOf("app background"), "60 app background");
    EXPECT_EQ(lineOf("key released 1"), "60 key released 1");
    EXPECT_EQ(lineOf("app foreground"), "60 app foreground");
    // The offer wall's payout and the video's end reach the game as its notifications.
    EXPECT_EQ(lineOf("notify ENotify_OfferWall_Reward"), "90 notify ENotify_OfferWall_Reward");
    EXPECT_EQ(lineOf("notify ENotify_Finish_WatchVideo"), "120 notify ENotify_Finish_WatchVideo");
    // 12x is not a whole number, so that gift is reported and not paid.
    EXPECT_TRUE(capture.contains("malformed command 'gift'"));
}
