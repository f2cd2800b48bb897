// Runs the real program, one fresh process per run: one seed, script and save in give the same
// trace and the same save out, byte for byte. The run is the tour (tests/host/scripts), which
// crosses every screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host_test_files.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string trace, dump;
};

// Runs the program with `args` in `dir` (its save, trace and save dump go there).
ProgramRun runProgram(const std::string& args, const std::string& dir) {
    const std::string command = std::string(STABLEMATE_BINARY) + " --assets " STABLEMATE_ASSETS_DIR " --save " + dir +
                                "/save.db --trace " + dir + "/trace.txt --dump-save " + dir +
                                "/save.txt --log-level none " + args;
    ProgramRun r;
    r.status = std::system(command.c_str());
    r.trace = hosttest::readFile(dir + "/trace.txt");
    r.dump = hosttest::readFile(dir + "/save.txt");
    return r;
}

std::string tourArgs() {
    std::string args = "--seed 1 --date 1718000000 --seconds 300 --script " + hosttest::hostFile("scripts/tour.script");
    for (const char* save : {"tutorial-done", "rich", "race-ready"})
        args += " --preset " + hosttest::hostFile(std::string("saves/") + save + ".save");
    return args;
}

// Window ids of every form the trace shows opening.
std::set<int> formsOpened(const std::string& trace) {
    std::set<int> ids;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.find(" form open ");
        if (at != std::string::npos) ids.insert(std::atoi(line.c_str() + at + 11));
    }
    return ids;
}

}  // namespace

TEST(Replay, TheTourGivesTheSameTraceAndSaveEveryTime) {
    // Both runs at once: they share nothing but the input files.
    hosttest::TempDir a, b;
    auto first = std::async(std::launch::async, [&] { return runProgram(tourArgs(), a.path); });
    const ProgramRun again = runProgram(tourArgs(), b.path);
    const ProgramRun one = first.get();
    ASSERT_EQ(one.status, 0);
    ASSERT_EQ(again.status, 0);
    EXPECT_TRUE(one.trace == again.trace) << "the traces differ";
    EXPECT_TRUE(one.dump == again.dump) << "the saves differ";
    EXPECT_NE(one.dump.find("\nSAVE_ID_INT_COIN = "), std::string::npos) << one.dump.substr(0, 300);

    // Every screen is crossed: home, loading, hub, navigation bar, the tutorial's forms, each
    // care module with the hoof and nose, the race's pages and the race itself, and the
    // pop-ups (message box, level-up, reward notice, login reward, video offer and gift,
    // player card).
    const std::set<int> expected = {0,  1,  2,  4,  6,  13, 17, 21, 26, 27, 28, 29, 32, 33,
                                    34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46};
    const std::set<int> opened = formsOpened(one.trace);
    for (int id : expected) EXPECT_TRUE(opened.count(id)) << "the tour no longer reaches window " << id;
    // The mini-games run in scenes of their own: each plays its own music.
    for (const char* game : {"mousebg.ogg", "catbg.ogg", "fishbg.ogg"})
        EXPECT_NE(one.trace.find(game), std::string::npos) << "no mini-game playing " << game;
    for (const char* kind : {" notify ", " save ", " audio ", " activity ", " touch ", " key ", " app "})
        EXPECT_NE(one.trace.find(kind), std::string::npos) << "no" << kind << "line";
}

TEST(Replay, TheMonkeysRecordReplaysItsRunByItsFirstLine) {
    hosttest::TempDir played_, replayed_;
    const std::string dir = played_.path;
    const std::string saves = " --preset " + hosttest::hostFile("saves/tutorial-done.save");
    const ProgramRun played = runProgram(
        "--seed 3 --date 1718000000 --no-videos --monkey 400 --record " + dir + "/monkey.script" + saves, dir);
    ASSERT_EQ(played.status, 0);
    const std::string record = hosttest::readFile(dir + "/monkey.script");
    const std::string lead = "# recorded; replay with ";
    ASSERT_EQ(record.rfind(lead + "--seed 3 --date 1718000000 --no-videos" + saves, 0), 0u) << record.substr(0, 200);
    // Its options as they stand, with the run's length: played as fast as the machine goes (in
    // real time this run would take minutes, past the test's time limit).
    const std::string options = record.substr(lead.size(), record.find('\n') - lead.size());
    EXPECT_NE(options.find(" --seconds "), std::string::npos) << options;
    const ProgramRun replayed = runProgram(options, replayed_.path);
    ASSERT_EQ(replayed.status, 0);
    EXPECT_GT(played.trace.size(), 10000u);
    EXPECT_TRUE(played.trace == replayed.trace) << "the traces differ";
    EXPECT_TRUE(played.dump == replayed.dump) << "the saves differ";
}

// Failures the monkey found, replayed from their recorded scripts (tests/host/scripts/found)
// with the guard on: the run must end cleanly (no crash, report or error-level line) with
// what the player did saved.
TEST(Replay, RecordedFailuresStayMended) {
    struct Found {
        const char* script;
        const char* seed;
        std::vector<const char*> saves;
        std::vector<const char*> saved;  // lines the save dump must hold
    };
    const std::vector<Found> found = {
        // The equipment bought after its module closed is still owned and fitted.
        {"purchase-outlives-module",
         "109",
         {"tutorial-done", "rich"},
         {"Equip_5 = 1", "Enum_SaveID_Horse1_Equip2 = 5"}},
    };
    for (const Found& f : found) {
        hosttest::TempDir dir;
        std::string args = std::string("--monkey 0 --date 1718000000 --seed ") + f.seed + " --script " +
                           hosttest::hostFile(std::string("scripts/found/") + f.script + ".script");
        for (const char* save : f.saves)
            args += " --preset " + hosttest::hostFile(std::string("saves/") + save + ".save");
        const ProgramRun run = runProgram(args, dir.path);
        EXPECT_EQ(run.status, 0) << f.script;
        for (const char* line : f.saved)
            EXPECT_NE(run.dump.find(std::string(line) + "\n"), std::string::npos) << f.script << ": " << line;
    }
}
