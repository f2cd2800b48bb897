// The host in window mode on a virtual X display: a script taps the daily reward, the window's
// pictures are the headless renderer's (scaled as the host scales them when the window is
// smaller), `quit` closes it with the save whole, the sound goes through SDL's dummy audio
// driver, and the host's notices show in the window only. Skipped only where Xvfb is not
// installed.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Core/SaveManage.h"
#include "FramePixels.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/Image.h"
#include "engine/render/ImageIO.h"

namespace {

namespace fs = std::filesystem;

std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const fs::path p = fs::path(dir.empty() ? "." : dir) / name;
        if (access(p.c_str(), X_OK) == 0) return p.string();
    }
    return "";
}

// The child keeps the parent's descriptors (Xvfb writes to an inherited pipe).
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& output) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    if (!output.empty()) {
        FILE* f = std::fopen(output.c_str(), "w");
        if (f) {
            dup2(fileno(f), 1);
            dup2(fileno(f), 2);
        }
    } else {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// Exit status, or -1 when it had to be killed after `seconds`.
int waitFor(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// A virtual X display on a free number, for the test's lifetime.
class VirtualDisplay {
public:
    bool start(const std::string& xvfb) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        // Xvfb picks a free display and writes its number to the pipe.
        _pid = spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                     {}, "");
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        _display = number.empty() ? "" : ":" + number;
        return !_display.empty();
    }
    ~VirtualDisplay() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitFor(_pid, 10);
    }
    const std::string& name() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// RGB of a PNG, empty when unreadable.
std::vector<uint8_t> rgbOf(const std::string& path, int& w, int& h) {
    const std::vector<uint8_t> bytes = eng::readWholeFile(path);
    eng::Image img;
    std::vector<uint8_t> rgb;
    if (bytes.empty() || !img.initWithImageData(bytes.data(), bytes.size(), path)) return rgb;
    w = img.getWidth();
    h = img.getHeight();
    for (size_t i = 0; i < (size_t)w * h; ++i) rgb.insert(rgb.end(), img.getData() + i * 4, img.getData() + i * 4 + 3);
    return rgb;
}

std::string integrityOf(const std::string& db) {
    sqlite3* s = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &s, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(s, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(s);
    return result;
}

// A fresh temporary directory, removed with what is in it when this goes.
struct TempDir {
    std::string path;
    TempDir() {
        char tmpl[] = "/tmp/stablemate-window-XXXXXX";
        path = mkdtemp(tmpl) ? tmpl : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// Runs the program on `display` with `args` (its save, log and script in `dir`); its exit
// status, with the log in `out`.
int runProgram(const std::string& display, const std::string& dir, const std::vector<std::string>& args,
               std::string& out) {
    std::vector<std::string> argv = {STABLEMATE_BINARY, "--assets", STABLEMATE_ASSETS_DIR, "--save",
                                     dir + "/save.db",  "--script", dir + "/script.txt"};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t host = spawn(argv,
                             {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                              "LSAN_OPTIONS=suppressions=" STABLEMATE_FIXTURES_DIR "/window/lsan.supp"},
                             dir + "/host.log");
    // A few seconds of real time; the rest is slack for a slow (sanitizer) build.
    const int status = waitFor(host, 90);
    out = readText(dir + "/host.log");
    return status;
}

std::string tail(const std::string& text) { return text.substr(text.size() > 4000 ? text.size() - 4000 : 0); }

#define START_DISPLAY(display)                                                       \
    const std::string xvfb = findOnPath("Xvfb");                                     \
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)"; \
    VirtualDisplay display;                                                          \
    ASSERT_TRUE(display.start(xvfb)) << "Xvfb did not start"

TEST(WindowMode, ScriptedTapsWindowPicturesQuitAndSoundUnderXvfb) {
    START_DISPLAY(display);
    TempDir temp;
    ASSERT_FALSE(temp.path.empty());
    const std::string dir = temp.path, save = dir + "/save.db";
    {
        // The daily reward board is up on a fresh save; its button sits at design (569, 213).
        std::ofstream script(dir + "/script.txt");
        script << "2 screenshot " << dir << "/before.png\n"
               << "2 windowshot " << dir << "/before-window.png\n"
               << "2.1 tap 569 213\n"
               << "3.5 screenshot " << dir << "/after.png\n"
               << "3.5 windowshot " << dir << "/after-window.png\n"
               << "4 quit\n";
    }
    std::string out;
    ASSERT_EQ(runProgram(display.name(), dir, {"--window", "--frame-size", "640x360", "--log-level", "info"}, out), 0)
        << tail(out);

    // The window shows exactly what the headless renderer draws of the same frame.
    for (const char* shot : {"before", "after"}) {
        int w = 0, h = 0, ww = 0, wh = 0;
        const std::vector<uint8_t> headless = rgbOf(dir + "/" + shot + ".png", w, h);
        const std::vector<uint8_t> window = rgbOf(dir + "/" + shot + "-window.png", ww, wh);
        ASSERT_FALSE(headless.empty()) << shot;
        EXPECT_EQ(ww, 640);
        EXPECT_EQ(wh, 360);
        EXPECT_TRUE(window == headless) << shot << ": the window's picture differs from the headless one";
    }
    // The tap reached the game: the screen changed and the reward was saved.
    int w = 0, h = 0;
    EXPECT_NE(rgbOf(dir + "/before.png", w, h), rgbOf(dir + "/after.png", w, h));
    EXPECT_NE(out.find("stopped after 241 frames"), std::string::npos) << "quit did not end the run at 4 s";
    EXPECT_EQ(integrityOf(save), "ok");
    eng::UserDefault* store = eng::UserDefault::getInstance();
    ASSERT_TRUE(store->openFile(save));
    EXPECT_EQ(store->getIntegerForKey(SaveMapping::getSaveKey(SAVE_ID_INT_COIN), -1), 100);
    EXPECT_TRUE(store->getBoolForKey(SaveMapping::getSaveKey(SAVE_ID_BOOL_IS_FIRST_INSTALL)));
    store->openInMemory();

    // Sound went through the mixer on the dummy driver, and every file decoded.
    EXPECT_NE(out.find("playing through SDL_mixer on the 'dummy' audio driver"), std::string::npos) << out;
    const auto closed = out.find("sound: closed: ");
    ASSERT_NE(closed, std::string::npos);
    int decoded = 0, failed = -1, played = 0;
    std::sscanf(out.c_str() + closed, "sound: closed: %d sounds decoded, %d could not be, %d played", &decoded, &failed,
                &played);
    EXPECT_GT(decoded, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_GT(played, 0);
    EXPECT_NE(out.find("frame time over"), std::string::npos);
}

TEST(WindowMode, AWindowSmallerThanTheFrameShowsItScaled) {
    START_DISPLAY(display);
    TempDir temp;
    ASSERT_FALSE(temp.path.empty());
    const std::string dir = temp.path;
    {
        std::ofstream script(dir + "/script.txt");
        script << "1 screenshot " << dir << "/frame.png\n"
               << "1 windowshot " << dir << "/window.png\n"
               << "1.5 quit\n";
    }
    // A 1280 x 1024 desktop leaves room for 95 % of the frame's width.
    std::string out;
    ASSERT_EQ(runProgram(display.name(), dir, {"--window", "--frame-size", "1280x720"}, out), 0) << tail(out);
    int w = 0, h = 0, ww = 0, wh = 0;
    const std::vector<uint8_t> frame = rgbOf(dir + "/frame.png", w, h), window = rgbOf(dir + "/window.png", ww, wh);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(ww, 1216);
    ASSERT_EQ(wh, 684);
    // The headless frame, shrunk as the host shrinks it (tests/host check the shrinking itself).
    std::vector<uint8_t> rgba, shrunk((size_t)ww * wh * 4), expected;
    for (size_t i = 0; i < frame.size(); i += 3) rgba.insert(rgba.end(), {frame[i], frame[i + 1], frame[i + 2], 255});
    host::scalePixels(rgba.data(), w, h, (size_t)w * 4, shrunk.data(), ww, wh, (size_t)ww * 4, host::ByteOrder::Rgba);
    for (size_t i = 0; i < shrunk.size(); i += 4) expected.insert(expected.end(), &shrunk[i], &shrunk[i + 3]);
    EXPECT_TRUE(window == expected) << "the window's picture is not the frame shrunk";
}

TEST(WindowMode, ANoticeOfTheHostShowsInTheWindowOnly) {
    START_DISPLAY(display);
    TempDir window, headless;
    ASSERT_FALSE(window.path.empty());
    ASSERT_FALSE(headless.path.empty());
    // Home: the daily reward claimed and its notice closed, then the parents' button.
    for (const std::string& dir : {window.path, headless.path}) {
        std::ofstream script(dir + "/script.txt");
        script << "2.1 tap 569 213\n"
               << "3.5 tap 568.9 320\n"
               << "4.5 tap 70 478\n"
               << "4.8 screenshot " << dir << "/frame.png\n"
               << (dir == window.path ? "4.8 windowshot " + dir + "/window.png\n" : "") << "5 quit\n";
    }
    const std::vector<std::string> args = {"--frame-size", "640x360", "--seed", "1", "--date", "1718000000", "--trace"};
    std::string out, headlessOut;
    std::vector<std::string> windowed = args, plain = args;
    windowed.insert(windowed.begin(), "--window");
    windowed.push_back(window.path + "/trace.txt");
    plain.push_back(headless.path + "/trace.txt");
    ASSERT_EQ(runProgram(display.name(), window.path, windowed, out), 0) << tail(out);
    ASSERT_EQ(runProgram(display.name(), headless.path, plain, headlessOut), 0) << tail(headlessOut);

    // The game saw the same run: the notice is no part of it.
    const std::string trace = readText(window.path + "/trace.txt");
    EXPECT_NE(trace.find("showParentsMail"), std::string::npos);
    EXPECT_TRUE(trace == readText(headless.path + "/trace.txt")) << "the traces differ";
    // The window's picture is the frame but for a band across the lower middle.
    int w = 0, h = 0, ww = 0, wh = 0;
    const std::vector<uint8_t> frame = rgbOf(window.path + "/frame.png", w, h);
    const std::vector<uint8_t> shown = rgbOf(window.path + "/window.png", ww, wh);
    ASSERT_EQ(ww, w);
    ASSERT_EQ(wh, h);
    ASSERT_EQ(frame, rgbOf(headless.path + "/frame.png", w, h)) << "the screenshot shows the notice";
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            if (frame[i] == shown[i] && frame[i + 1] == shown[i + 1] && frame[i + 2] == shown[i + 2]) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    ASSERT_GE(x1, 0) << "no notice in the window";
    EXPECT_GT(y0, h / 2);
    EXPECT_LT(y1, h - 1);
    EXPECT_NEAR((x0 + x1) / 2.0, w / 2.0, 2);
    EXPECT_LT((x1 - x0) * (y1 - y0), w * h / 5);
}

}  // namespace
