/*
 * Feeds argument lists, dates and script text straight to the host's parsers and checks what comes
 * back, so no host is started here. parseHostOptions fills a struct the caller owns, which is why
 * a fresh one goes into each call: no value from an earlier argument list can show through.
 * parseScript returns the commands it could read and puts complaints in a separate list, so one
 * bad line does not cost the others.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "Host.h"
#include "HostOptions.h"

using host::HostOptions;
using host::parseHostOptions;

TEST(HostOptions, DefaultsAndEveryOption) {
    HostOptions o;
    std::string err;
    ASSERT_TRUE(parseHostOptions({}, o, err)) << err;
    EXPECT_EQ(o.frameWidth, 1920);
    EXPECT_EQ(o.frameHeight, 1080);
    // A negative limit can only be the default, as a negative --seconds on the command line is
    // refused.
    EXPECT_LT(o.seconds, 0);
    EXPECT_LT(o.frames, 0);
    EXPECT_FALSE(o.window);

    HostOptions p;
    ASSERT_TRUE(parseHostOptions({"--assets", "a", "--save", "s.db", "--frame-size", "2160x1080", "--seconds", "2.5",
                                  "--log-level", "warn", "--no-videos"},
                                 p, err))
        << err;
    EXPECT_EQ(p.assetsDir, "a");
    EXPECT_EQ(p.saveFile, "s.db");
    EXPECT_EQ(p.frameWidth, 2160);
    EXPECT_EQ(p.frameHeight, 1080);
    EXPECT_DOUBLE_EQ(p.seconds, 2.5);
    EXPECT_EQ(p.logLevel, "warn");
    EXPECT_FALSE(p.videos);

    HostOptions q;
    ASSERT_TRUE(parseHostOptions({"--screenshot", "a.png@1", "--window", "--screenshot", "b.jpg@2.5"}, q, err)) << err;
    // A repeated option adds to its list in command-line order, even with another option in
    // between.
    EXPECT_EQ(q.screenshots, (std::vector<std::string>{"a.png@1", "b.jpg@2.5"}));
    EXPECT_TRUE(q.window);
    // Seed and date stay empty unless given, which a plain number could not tell from a given 0.
    EXPECT_FALSE(q.seed);
    EXPECT_FALSE(q.date);

    HostOptions r;
    ASSERT_TRUE(
        parseHostOptions({"--seed", "4294967295", "--date", "86400", "--trace", "t.txt", "--dump-save", "d.txt",
                          "--preset", "a.save", "--preset", "b.save", "--monkey", "500", "--record", "r.script"},
                         r, err))
        << err;
    // This is 2^32 - 1, the largest 32-bit seed; one more is among the refused options below.
    EXPECT_EQ(r.seed, 4294967295u);
    EXPECT_EQ(r.date, 86400.0);
    EXPECT_EQ(r.traceFile, "t.txt");
    EXPECT_EQ(r.dumpSaveFile, "d.txt");
    EXPECT_EQ(r.presets, (std::vector<std::string>{"a.save", "b.save"}));
    EXPECT_EQ(r.monkey, 500);
    EXPECT_EQ(r.recordFile, "r.script");
}

TEST(HostOptions, DatesAreLocalMidnightsOrEpochSeconds) {
    double t = 0;
    ASSERT_TRUE(host::parseDate("2024-02-29", t));
    // Reading the result back as local time makes the check hold in any time zone. tm_year counts
    // from 1900 and tm_mon from 0, so 2024-02 arrives as 124 and 1.
    std::time_t whole = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&whole, &tm);
    EXPECT_EQ((std::vector<int>{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min}),
              (std::vector<int>{2024, 2, 29, 0, 0}));
    ASSERT_TRUE(host::parseDate("1700000000", t));
    EXPECT_EQ(t, 1700000000.0);
    // 2023 has no 29 February, and a month needs both its digits.
    for (const char* bad : {"2023-02-29", "2024-13-01", "2024-1-01", "2024-01-01x", "-5", "1.5", "", "soon"})
        EXPECT_FALSE(host::parseDate(bad, t)) << bad;
}

TEST(HostOptions, BadOptionsAreRefusedWithAMessage) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frame-size", "1920"},
        {"--frame-size", "0x100"},
        {"--frame-size", "axb"},
        {"--seconds", "-1"},
        {"--seconds", "soon"},
        {"--frames", "1.5"},
        {"--log-level", "loud"},
        {"--assets"},
        {"--what"},
        {"--seconds", "1", "--frames", "2"},
        {"--screenshot", "shot.png"},
        {"--screenshot", "shot.png@soon"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "12a"},
        {"--seed"},
        {"--date", "2024-02-30"},
        {"--monkey", "-3"},
        {"--monkey", "many"},
    };
    for (const auto& args : bad) {
        HostOptions o;
        std::string err;
        EXPECT_FALSE(parseHostOptions(args, o, err)) << args[0];
        EXPECT_FALSE(err.empty()) << args[0];
    }
}

TEST(HostScript, ParsesTimedCommandsInTimeOrder) {
    std::vector<std::string> errors;
    // The 0.5 line comes second in the text but first in the result.
    auto cmds = host::parseScript("# demo\n1.5 tap 10 20\n0.5 key back  # early\n\n1.5 quit\n", errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].name, "key");
    EXPECT_EQ(cmds[1].name, "tap");
    EXPECT_EQ(cmds[1].args, (std::vector<std::string>{"10", "20"}));
    EXPECT_EQ(cmds[2].name, "quit");  // same time as tap: file order kept
}

TEST(HostScript, BadLinesAreReportedWithTheirNumber) {
    std::vector<std::string> errors;
    auto cmds = host::parseScript("soon tap 1 2\n2\n3 quit\n", errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("line 1"), std::string::npos);
    EXPECT_NE(errors[1].find("line 2"), std::string::npos);
    EXPECT_EQ(cmds.size(), 1u);
}
