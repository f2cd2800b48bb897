// The window mode is a module of its own: a headless run of the real program loads no SDL
// library, a run with --window loads the module and SDL and plays (on SDL's dummy drivers,
// which need no display), and its record replays headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host_test_files.h"

namespace {

// Runs the real program through the shell to check what a run loads and whether a windowed run can
// be replayed without a window. The first test reads the dynamic loader's own log, collected by
// runWithLoaderLog, and looks for library names in it. The second plays a short script in a window
// while recording, then starts the program again with the options from the record's first line and
// compares the two traces. Each run has a temporary directory of its own for its save and output,
// so no run starts from another's save.
struct Loaded {
    int status = -1;
    std::string files;  // what the dynamic loader reported loading
};

// The variables in `env` go to the program through the env command, so the shell that starts it is
// not logged. What the program prints goes to out.txt, which the tests show when a run fails.
Loaded runWithLoaderLog(const std::string& env, const std::string& args, const std::string& dir) {
    const std::string command = "env LD_DEBUG=files LD_DEBUG_OUTPUT=" + dir + "/ld " + env + " " + STABLEMATE_BINARY +
                                " --assets " STABLEMATE_ASSETS_DIR " --save " + dir + "/save.db --log-level error " +
                                args + " >" + dir + "/out.txt 2>&1";
    Loaded r;
    r.status = std::system(command.c_str());
    // The loader writes one file per process: ld.<pid>.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind("ld.", 0) == 0) r.files += hosttest::readFile(entry.path());
    return r;
}

TEST(WindowModule, OnlyAWindowedRunLoadsSdl) {
    hosttest::TempDir headlessDir, windowDir;
    const Loaded headless = runWithLoaderLog("", "--frames 3", headlessDir.path);
    ASSERT_EQ(headless.status, 0) << hosttest::readFile(headlessDir.path + "/out.txt");
    // Must come before the two checks below: an empty log would pass them without proving
    // anything.
    ASSERT_NE(headless.files.find("file="), std::string::npos) << "the loader wrote no log";
    EXPECT_EQ(headless.files.find("libSDL2"), std::string::npos);
    EXPECT_EQ(headless.files.find("stablemate-window.so"), std::string::npos);

    // The dummy drivers let SDL start without a display or sound device. LSAN_OPTIONS names a
    // suppression file, which matters when the program is built with the leak checker.
    const Loaded window = runWithLoaderLog(
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=" STABLEMATE_FIXTURES_DIR
        "/window/lsan.supp",
        "--window --frames 3", windowDir.path);
    ASSERT_EQ(window.status, 0) << hosttest::readFile(windowDir.path + "/out.txt");
    EXPECT_NE(window.files.find("stablemate-window.so"), std::string::npos);
    EXPECT_NE(window.files.find("libSDL2-2.0"), std::string::npos);
    EXPECT_NE(window.files.find("libSDL2_mixer"), std::string::npos);
}

TEST(WindowModule, AWindowedRunsRecordReplaysHeadless) {
    hosttest::TempDir played, replayed;
    // The windowshot between the taps must be left out of the record. The last tap has a
    // fractional coordinate, 568.9, so a record that rounded it could make the traces differ.
    hosttest::writeFile(played.path + "/script.txt",
                        "2.1 tap 569 213\n2.5 windowshot " + played.path + "/shot.png\n3 tap 568.9 320\n");
    const std::string command =
        "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=" +
        std::string(STABLEMATE_FIXTURES_DIR) + "/window/lsan.supp " + STABLEMATE_BINARY +
        " --window --assets " STABLEMATE_ASSETS_DIR " --save " + played.path +
        "/save.db --log-level error --seed 5 --date 1718000000 --frames 240 --frame-size 640x360 --script " +
        played.path + "/script.txt --record " + played.path + "/record.txt --trace " + played.path + "/trace.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string record = hosttest::readFile(played.path + "/record.txt");
    EXPECT_EQ(record.find("windowshot"), std::string::npos) << "a picture is no input";
    const std::string lead = "# recorded; replay with ";
    ASSERT_EQ(record.rfind(lead, 0), 0u) << record.substr(0, 200);
    // Takes the rest of the first line, from the end of the lead up to the newline.
    const std::string options = record.substr(lead.size(), record.find('\n') - lead.size());
    EXPECT_EQ(options.find("--window"), std::string::npos) << options;
    // This command adds just the assets, save, log level and trace. Seed, date, script and length
    // have to come from the recorded options, so one dropped there can show as a difference in the
    // traces.
    const std::string replay = std::string(STABLEMATE_BINARY) + " --assets " STABLEMATE_ASSETS_DIR " --save " +
                               replayed.path + "/save.db --log-level error --trace " + replayed.path + "/trace.txt " +
                               options + " >" + replayed.path + "/out.txt 2>&1";
    ASSERT_EQ(std::system(replay.c_str()), 0);
    // out.txt holds both standard output and standard error, so at this log level a quiet replay
    // leaves it empty.
    EXPECT_EQ(hosttest::readFile(replayed.path + "/out.txt"), "") << "the replay logged an error";
    // Compared inside EXPECT_TRUE, so a mismatch prints the short message instead of both traces
    // in full.
    EXPECT_TRUE(hosttest::readFile(played.path + "/trace.txt") == hosttest::readFile(replayed.path + "/trace.txt"))
        << "the traces differ";
}

}  // namespace
