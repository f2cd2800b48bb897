#include "Host.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RandomSeed.h"
#include "engine/base/Trace.h"
#include "engine/base/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"

#include "Core/JorSDK.h"
#include "DesktopActivity.h"
#include "SaveFiles.h"
#include "Screenshot.h"

#ifndef STABLEMATE_ASSETS_DIR
#define STABLEMATE_ASSETS_DIR "assets"
#endif

namespace host {

namespace {

const char* kTag = "host";

std::map<std::string, Host::CommandHandler>& commandTable() {
    static std::map<std::string, Host::CommandHandler> table;
    return table;
}

eng::LogLevel levelFromName(const std::string& name) {
    if (name == "debug") return eng::LogLevel::Debug;
    if (name == "warn") return eng::LogLevel::Warn;
    if (name == "error") return eng::LogLevel::Error;
    if (name == "none") return eng::LogLevel::None;
    return eng::LogLevel::Info;
}

bool makeDirs(const std::string& dir) {
    if (dir.empty()) return true;
    std::string acc;
    std::stringstream ss(dir);
    std::string part;
    if (dir[0] == '/') acc = "/";
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        acc += part + "/";
        mkdir(acc.c_str(), 0755);
    }
    struct stat st {};
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool parseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

bool parseWhole(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0' && errno == 0 && out >= INT_MIN && out <= INT_MAX;
}

bool pointArgs(const ScriptCommand& c, eng::Vec2& p) {
    return c.args.size() == 2 && parseFloat(c.args[0], p.x) && parseFloat(c.args[1], p.y);
}

}  // namespace

std::string defaultAssetsDir() { return STABLEMATE_ASSETS_DIR; }

std::string defaultSaveFile() {
    std::string base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
        base = x;
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        base = std::string(h) + "/.local/share";
    } else {
        base = ".";
    }
    return base + "/stablemate/save.db";
}

std::vector<ScriptCommand> parseScript(const std::string& text, std::vector<std::string>& errors) {
    std::vector<ScriptCommand> out;
    std::stringstream lines(text);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::stringstream words(line);
        std::string at;
        if (!(words >> at)) continue;
        ScriptCommand c;
        c.line = n;
        char* end = nullptr;
        c.at = std::strtod(at.c_str(), &end);
        if (!end || *end != '\0' || c.at < 0) {
            errors.push_back("line " + std::to_string(n) + ": expected a time in seconds, got '" + at + "'");
            continue;
        }
        if (!(words >> c.name)) {
            errors.push_back("line " + std::to_string(n) + ": missing command");
            continue;
        }
        std::string arg;
        while (words >> arg) c.args.push_back(arg);
        out.push_back(c);
    }
    // Commands run in time order; equal times keep their line order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return out;
}

// The --trace file: line-buffered, so a run that dies keeps every line written before.
class Host::TraceFile : public eng::TraceSink {
public:
    explicit TraceFile(FILE* f) : _file(f) { std::setvbuf(_file, nullptr, _IOLBF, 1 << 16); }
    ~TraceFile() override { std::fclose(_file); }
    void write(const std::string& line) override {
        std::fputs(line.c_str(), _file);
        std::fputc('\n', _file);
    }

private:
    FILE* _file;
};

Host::Host() = default;

Host::~Host() {
    if (_trace) eng::Trace::setSink(nullptr);
}

void Host::registerCommand(const std::string& name, CommandHandler handler) {
    commandTable()[name] = std::move(handler);
}

bool Host::start(const HostOptions& options, std::string& error) {
    _options = options;
    eng::setLogLevel(levelFromName(options.logLevel));

    // The engine reads time only through its clock: start it at the given date or at the
    // real time, read once here.
    auto now = std::chrono::system_clock::now().time_since_epoch();
    eng::Clock::setNow(options.date ? *options.date : std::chrono::duration<double>(now).count());
    // Without a seed the run takes one from the real clock; it is logged so the run replays.
    const uint32_t seed = options.seed ? *options.seed
                                       : static_cast<uint32_t>(
                                             std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    eng::RandomSeed::set(seed);
    ENG_LOGI(kTag, "seed %u (replay with --seed %u)", seed, seed);

    std::string assets = options.assetsDir.empty() ? defaultAssetsDir() : options.assetsDir;
    struct stat st {};
    if (stat(assets.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "asset directory '" + assets + "' does not exist";
        return false;
    }
    eng::FileUtils::getInstance()->setAssetRoot(assets);

    std::string save = options.saveFile.empty() ? defaultSaveFile() : options.saveFile;
    auto slash = save.rfind('/');
    std::string saveDir = slash == std::string::npos ? "." : save.substr(0, slash);
    if (!makeDirs(saveDir)) {
        error = "cannot create the save directory '" + saveDir + "'";
        return false;
    }
    eng::FileUtils::getInstance()->setWritablePath(saveDir + "/");
    _saveFile = save;
    if (!eng::UserDefault::getInstance()->openFile(save)) {
        error = "cannot open the save file '" + save + "'";
        return false;
    }

    if (!options.scriptFile.empty()) {
        std::string text;
        FILE* f = std::fopen(options.scriptFile.c_str(), "rb");
        if (!f) {
            error = "cannot read the script '" + options.scriptFile + "'";
            return false;
        }
        char buf[4096];
        size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
        std::fclose(f);
        std::vector<std::string> errors;
        _script = parseScript(text, errors);
        if (!errors.empty()) {
            error = "script " + options.scriptFile + ": " + errors.front();
            return false;
        }
    }

    registerScreenshotCommand();
    for (const std::string& shot : options.screenshots) {
        ScriptCommand c;
        std::string ignored;
        if (parseScreenshotOption(shot, c, ignored)) _script.push_back(c);
    }
    std::stable_sort(_script.begin(), _script.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });

    if (!options.traceFile.empty()) {
        FILE* f = std::fopen(options.traceFile.c_str(), "wb");
        if (!f) {
            error = "cannot write the trace '" + options.traceFile + "'";
            return false;
        }
        _trace = std::make_unique<TraceFile>(f);
        eng::Trace::setSink(_trace.get());
    }

    eng::GLView::setDefaultFrameSize(eng::Size(static_cast<float>(options.frameWidth),
                                               static_cast<float>(options.frameHeight)));
    _activity = installDesktopActivity(options.videos, options.facebook);

    eng_app_init();
    eng::Application* app = eng::Application::getInstance();
    if (!app) {
        error = "the game created no application";
        return false;
    }
    app->run();
    ENG_LOGI(kTag, "started: assets %s, save %s, frame %dx%d", assets.c_str(), save.c_str(),
             options.frameWidth, options.frameHeight);
    return true;
}

void Host::step() {
    double now = _frames * kFrameSeconds;
    while (_nextCommand < _script.size() && _script[_nextCommand].at <= now + 1e-9) {
        execute(_script[_nextCommand++]);
    }
    eng::Director::getInstance()->mainLoop(static_cast<float>(kFrameSeconds));
    ++_frames;
}

void Host::run() {
    long limit = -1;
    if (_options.frames >= 0) limit = _options.frames;
    if (_options.seconds >= 0) limit = static_cast<long>(_options.seconds * 60.0 + 0.5);
    // With no limit the host runs like a device would: until closed, paced to the wall clock.
    bool paced = _options.realtime || limit < 0;
    auto start = std::chrono::steady_clock::now();
    while (!_stopRequested && (limit < 0 || _frames < limit)) {
        step();
        if (paced) {
            auto due = start + std::chrono::duration<double>(_frames * kFrameSeconds);
            std::this_thread::sleep_until(due);
        }
    }
    // Commands due at the very end (a screenshot at the last moment) still run.
    while (!_stopRequested && _nextCommand < _script.size() &&
           _script[_nextCommand].at <= _frames * kFrameSeconds + 1e-9) {
        execute(_script[_nextCommand++]);
    }
    ENG_LOGI(kTag, "stopped after %ld frames (%.2f s simulated)", _frames, _frames * kFrameSeconds);
    eng::UserDefault::getInstance()->flush();
    std::string error;
    if (!_options.dumpSaveFile.empty() && !dumpSave(_saveFile, _options.dumpSaveFile, error))
        ENG_LOGE(kTag, "%s", error.c_str());
}

bool Host::execute(const ScriptCommand& c) {
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    eng::Vec2 p;
    if (c.name == "tap" && pointArgs(c, p)) {
        dispatcher->dispatchTouchBeganAt(0, p);
        dispatcher->dispatchTouchEndedAt(0, p);
        return true;
    }
    if (c.name == "down" && pointArgs(c, p)) {
        dispatcher->dispatchTouchBeganAt(0, p);
        return true;
    }
    if (c.name == "move" && pointArgs(c, p)) {
        dispatcher->dispatchTouchMovedAt(0, p);
        return true;
    }
    if (c.name == "up" && pointArgs(c, p)) {
        dispatcher->dispatchTouchEndedAt(0, p);
        return true;
    }
    if (c.name == "key" && c.args.size() == 1 && c.args[0] == "back") {
        dispatcher->dispatchKeyReleased(eng::EventKeyboard::KeyCode::KEY_BACK);
        return true;
    }
    eng::Application* app = eng::Application::getInstance();
    if ((c.name == "background" || c.name == "foreground") && c.args.empty() && app) {
        ENG_TRACE("app", "%s", c.name.c_str());
        if (c.name == "background")
            app->applicationDidEnterBackground();
        else
            app->applicationWillEnterForeground();
        return true;
    }
    long amount = 0;
    if (c.name == "gift" && c.args.size() == 1 && parseWhole(c.args[0], amount)) {
        JorSDK::finishgift(static_cast<int>(amount));
        return true;
    }
    if (c.name == "video" && c.args.empty() && _activity) {
        _activity->finishVideoNow();
        return true;
    }
    if (c.name == "quit" && c.args.empty()) {
        stop();
        return true;
    }
    auto it = commandTable().find(c.name);
    if (it != commandTable().end()) return it->second(c);
    ENG_LOGE(kTag, "script line %d: unknown or malformed command '%s'", c.line, c.name.c_str());
    return false;
}

}  // namespace host
