// The window mode is a module of its own: a headless run of the real program loads no SDL
// library, a run with --window loads the module and SDL and plays (on SDL's dummy drivers,
// which need no display).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host_test_files.h"

namespace {

struct Loaded {
    int status = -1;
    std::string files;  // what the dynamic loader reported loading
};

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
    ASSERT_NE(headless.files.find("file="), std::string::npos) << "the loader wrote no log";
    EXPECT_EQ(headless.files.find("libSDL2"), std::string::npos);
    EXPECT_EQ(headless.files.find("stablemate-window.so"), std::string::npos);

    const Loaded window = runWithLoaderLog(
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=" STABLEMATE_FIXTURES_DIR
        "/window/lsan.supp",
        "--window --frames 3", windowDir.path);
    ASSERT_EQ(window.status, 0) << hosttest::readFile(windowDir.path + "/out.txt");
    EXPECT_NE(window.files.find("stablemate-window.so"), std::string::npos);
    EXPECT_NE(window.files.find("libSDL2-2.0"), std::string::npos);
    EXPECT_NE(window.files.find("libSDL2_mixer"), std::string::npos);
}

}  // namespace
