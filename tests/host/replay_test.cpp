// Runs the real program, one fresh process per run: one seed, script and save in give the same
// trace and the same save out, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host_test_files.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string trace, dump;
};

ProgramRun runProgram(const std::string& args) {
    const std::string dir = hosttest::tempDir();
    const std::string command = std::string(STABLEMATE_BINARY) + " --assets " STABLEMATE_ASSETS_DIR " --save " + dir +
                                "/save.db --trace " + dir + "/trace.txt --dump-save " + dir +
                                "/save.txt --log-level none " + args;
    ProgramRun r;
    r.status = std::system(command.c_str());
    r.trace = hosttest::readFile(dir + "/trace.txt");
    r.dump = hosttest::readFile(dir + "/save.txt");
    std::system(("rm -rf " + dir).c_str());
    return r;
}

}  // namespace

TEST(Replay, OneSeedScriptAndSaveGiveTheSameTraceAndSave) {
    const std::string args = "--seconds 1200 --seed 20240611 --date 1718000000 --script " + hosttest::hostFile("scripts/tour.script");
    const ProgramRun first = runProgram(args);
    const ProgramRun again = runProgram(args);
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(again.status, 0);
    EXPECT_FALSE(first.dump.empty());
    EXPECT_TRUE(first.trace == again.trace) << "the traces differ";
    EXPECT_TRUE(first.dump == again.dump) << "the saves differ";
}
