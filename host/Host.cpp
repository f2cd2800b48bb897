/*
 * Runs the game from scripted or generated input in simulated time. Starting fixes the clock and
 * the random seed first, then opens the save, reads the script and sets up the trace, the record
 * and the monkey, and only then starts the game; a failing stage returns false with a message.
 * Each step plays the commands due by the current frame, then the monkey's, and advances the
 * director by one fixed frame. Scripted and monkey commands share one path that records and
 * executes them, so a record can replay either kind. The frame counter is the time base for all of
 * this, and the wall clock only paces the loop.
 */
#include "Host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "engine/2d/Scene.h"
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
#include "engine/platform/TextData.h"

#include "Core/JorSDK.h"
#include "DesktopActivity.h"
#include "Monkey.h"
#include "Notice.h"
#include "SaveFiles.h"
#include "Screenshot.h"

#ifndef STABLEMATE_ASSETS_DIR
// A build may define its own directory; this fallback is relative, so it depends on the working
// directory.
#define STABLEMATE_ASSETS_DIR "assets"
#endif

namespace host {

namespace {

const char* const kLogTag = "host";
constexpr uint32_t kMonkeySalt = 2;  // the monkey's stream of the run's seed
constexpr long kSettleFrames = 60;   // frames run after the monkey's last event

// The table is built on first use, so a handler can be registered at any moment, even during
// static initialisation.
std::map<std::string, Host::CommandHandler>& commandTable() {
    static std::map<std::string, Host::CommandHandler> table;
    return table;
}

// An unknown name is no error: like "info", it gives Info.
eng::LogLevel levelFromName(const std::string& name) {
    if (name == "debug") return eng::LogLevel::Debug;
    if (name == "warn") return eng::LogLevel::Warn;
    if (name == "error") return eng::LogLevel::Error;
    if (name == "none") return eng::LogLevel::None;
    return eng::LogLevel::Info;
}

// Creates each leading directory in turn: "/a/b" makes "/a/" and then "/a/b/". The results of
// mkdir are ignored because it also fails for a directory that exists; the stat at the end
// decides. An empty path counts as success.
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

// The whole text must be a number: "1.5x" and the empty string are refused. out is written even
// then, so use it only after a true result.
bool parseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

// strtol reports overflow only through errno, which must be cleared first. The limit to int's
// range lets callers cast the result without loss.
bool parseWhole(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0' && errno == 0 && out >= INT_MIN && out <= INT_MAX;
}

// "X Y" or "X Y ID": a point and a touch id (0 when not given).
bool pointArgs(const ScriptCommand& c, eng::Vec2& p, int& id) {
    long touch = 0;
    // Only a touch id that is a whole number of 0 or more is accepted. On failure p may already
    // hold a new x, so callers must not use it.
    if (c.args.size() == 3 && (!parseWhole(c.args[2], touch) || touch < 0)) return false;
    id = static_cast<int>(touch);
    return (c.args.size() == 2 || c.args.size() == 3) && parseFloat(c.args[0], p.x) && parseFloat(c.args[1], p.y);
}

}  // namespace

std::string defaultAssetsDir() { return STABLEMATE_ASSETS_DIR; }

// Only works out the path; the directory is created by start(). A variable that is set but empty
// counts as not set.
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

// A bad line adds an error and is left out while the lines after it are still read, so errors can
// hold several entries. Anyone who needs the whole script must check errors, not the result.
std::vector<ScriptCommand> parseScript(const std::string& text, std::vector<std::string>& errors) {
    std::vector<ScriptCommand> out;
    size_t start = 0;
    if (!eng::textStart(text, &start)) {
        errors.push_back("line 1: a broken byte-order mark");
        return out;
    }
    std::stringstream lines(text.substr(start));
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::stringstream words(line);
        std::string at;
        // Blank and comment-only lines are skipped after being counted, so the numbers in messages
        // match the file.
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
    // Takes over the open file and closes it on destruction.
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

// The sink is detached here because members are destroyed after this body: the trace would
// otherwise keep a pointer to a dead object.
Host::~Host() {
    _guard.reset();
    if (_trace) eng::Trace::setSink(nullptr);
    if (_record) std::fclose(_record);
}

// Builds the options that repeat this run, leaving out the ones at their defaults. The record's
// header asks for no script because it names itself as the script; the monkey's guard asks for the
// one that was given.
std::string Host::replayOptions(bool withScript) const {
    std::string line = "--seed " + std::to_string(_seed) + " --date " + std::to_string(_date);
    if (_options.frameWidth != HostOptions().frameWidth || _options.frameHeight != HostOptions().frameHeight)
        line += " --frame-size " + std::to_string(_options.frameWidth) + "x" + std::to_string(_options.frameHeight);
    if (!_options.videos) line += " --no-videos";
    if (_options.facebook) line += " --facebook";
    for (const std::string& preset : _options.presets) line += " --preset " + preset;
    if (withScript && !_options.scriptFile.empty()) line += " --script " + _options.scriptFile;
    return line;
}

// The line is written before the command runs, so one that brings the process down is still in the
// record. The time is that of the frame, not the command's own: at 60 frames a second frame 1
// starts at 0.016667 s and is written as 0.0166, which a replay finds too late for frame 0 and due
// at frame 1.
void Host::play(const ScriptCommand& c) {
    // Pictures are no input: a record replays without them, headless too.
    if (_record && c.name != "screenshot" && c.name != "windowshot") {
        // Rounded down to 0.1 ms: read back, the time falls in the same frame.
        std::fprintf(_record, "%.4f %s", std::floor(_frames * kFrameSeconds * 1e4) / 1e4, c.name.c_str());
        for (const std::string& a : c.args) std::fprintf(_record, " %s", a.c_str());
        std::fputc('\n', _record);
    }
    execute(c);
}

// Registering a name again replaces its handler. execute() tries the built-in commands first, so a
// handler under a built-in name is reached only when the arguments don't fit the built-in form.
void Host::registerCommand(const std::string& name, CommandHandler handler) {
    commandTable()[name] = std::move(handler);
}

bool Host::start(const HostOptions& options, std::string& error) {
    _options = options;
    eng::setLogLevel(levelFromName(options.logLevel));

    // The engine reads time only through its clock: start it at the given date or at the
    // real time (in whole seconds, as --date takes it), read once here. Without a seed the run
    // takes one from the real clock too. Both are logged so the run replays.
    auto now = std::chrono::system_clock::now().time_since_epoch();
    _date =
        static_cast<long long>(std::floor(options.date ? *options.date : std::chrono::duration<double>(now).count()));
    eng::Clock::setNow(static_cast<double>(_date));
    // The microsecond count is cut to its low 32 bits, which still changes from run to run.
    _seed = options.seed ? *options.seed
                         : static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    eng::RandomSeed::set(_seed);
    ENG_LOGI(kLogTag, "seed %u (replay with --seed %u)", _seed, _seed);
    ENG_LOGI(kLogTag, "clock starts at %lld (replay with --date %lld)", _date, _date);

    std::string assets = options.assetsDir.empty() ? defaultAssetsDir() : options.assetsDir;
    struct stat st {};
    if (stat(assets.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "asset directory '" + assets + "' does not exist";
        return false;
    }
    eng::FileUtils::getInstance()->setAssetRoot(assets);

    std::string save = options.saveFile.empty() ? defaultSaveFile() : options.saveFile;
    auto slash = save.rfind('/');
    // A bare file name goes to the working directory. For "/save.db" this is empty, which makeDirs
    // accepts, and the slash added below makes it the root.
    std::string saveDir = slash == std::string::npos ? "." : save.substr(0, slash);
    if (!makeDirs(saveDir)) {
        error = "cannot create the save directory '" + saveDir + "'";
        return false;
    }
    eng::FileUtils::getInstance()->setWritablePath(saveDir + "/");
    _saveFile = save;
    if (!eng::UserDefault::getInstance()->openFile(save)) {
        error =
            "the save file '" + save + "' " + eng::UserDefault::getInstance()->getOpenError() + "; it is left as it is";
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
        // One bad line refuses the whole script, and only the first error is reported.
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
    // Screenshots were appended at the end, and step() stops at the first command not yet due, so
    // the list must be in time order again. At equal times the script's commands stay ahead of the
    // screenshots.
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

    if (!options.recordFile.empty()) {
        // Must not be opened for appending: on Linux pwrite would then ignore its offset and add
        // the length at the end of the file.
        _record = std::fopen(options.recordFile.c_str(), "wb");
        if (!_record) {
            error = "cannot write the record '" + options.recordFile + "'";
            return false;
        }
        // Line-buffered: a run that dies keeps every command played before.
        std::setvbuf(_record, nullptr, _IOLBF, 1 << 16);
        // The run's length ends the line, in a field of fixed width that each frame rewrites in
        // place: even a run that dies leaves a line that replays it up to its last frame, as
        // fast as the machine goes.
        std::fprintf(_record, "# recorded; replay with %s --script %s --seconds ", replayOptions(false).c_str(),
                     options.recordFile.c_str());
        _recordLengthAt = std::ftell(_record);
        // The newline sends the header out of the buffer, so the field is in the file before
        // writeRecordLength first overwrites it.
        std::fprintf(_record, "%-*.4f\n", kRecordLengthWidth, 0.0);
    }
    if (options.monkey >= 0) {
        // The monkey waits until the frame after the last scripted command. A command at 0.5 s
        // runs on frame 30, so the monkey starts on 31; one at 0.51 s (30.6 frames) runs on 31 and
        // gives 32. The small subtraction keeps a rounding error from pushing an exact frame up by
        // one.
        for (const ScriptCommand& c : _script)
            _monkeyStart = std::max(_monkeyStart, static_cast<long>(std::ceil(c.at * 60.0 - 1e-6)) + 1);
        _monkey = std::make_unique<Monkey>(eng::RandomSeed::streamSeed(kMonkeySalt), options.monkey);
        _guard = std::make_unique<MonkeyGuard>(replayOptions(true));
    }

    eng::GLView::setDefaultFrameSize(
        eng::Size(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight)));
    _activity = installDesktopActivity(options.videos, options.facebook);

    eng_app_init();
    eng::Application* app = eng::Application::getInstance();
    if (!app) {
        error = "the game created no application";
        return false;
    }
    app->run();
    // Over the first-run defaults, before anything of the game has read the save.
    for (const std::string& preset : options.presets)
        if (!applyPreset(preset, error)) return false;
    ENG_LOGI(kLogTag, "started: assets %s, save %s, frame %dx%d", assets.c_str(), save.c_str(), options.frameWidth,
             options.frameHeight);
    return true;
}

// pwrite leaves the stream's own position alone, so commands go on being appended after it. The
// padding to a fixed width wipes the previous value. After a failure the offset becomes -1, so the
// warning comes once and not on every frame.
void Host::writeRecordLength(long frames) {
    if (!_record || _recordLengthAt < 0) return;
    char field[kRecordLengthWidth + 1];
    std::snprintf(field, sizeof field, "%-*.4f", kRecordLengthWidth, frames * kFrameSeconds);
    if (pwrite(fileno(_record), field, kRecordLengthWidth, _recordLengthAt) != kRecordLengthWidth) {
        ENG_LOGW(kLogTag, "cannot write the run's length into the record '%s'", _options.recordFile.c_str());
        _recordLengthAt = -1;
    }
}

// Input comes before the main loop, so a command takes effect in the frame it is due. The time is
// computed from the frame count instead of being summed up, so rounding errors don't build up; the
// small tolerance covers what remains.
void Host::step() {
    writeRecordLength(_frames + 1);  // this frame included, should it be the last
    double now = _frames * kFrameSeconds;
    while (_nextCommand < _script.size() && _script[_nextCommand].at <= now + 1e-9) {
        play(_script[_nextCommand++]);
    }
    eng::Director* director = eng::Director::getInstance();
    if (_monkey && _frames >= _monkeyStart) {
        for (const ScriptCommand& c : _monkey->commandsAt(_frames, director->getRunningScene(), director->getWinSize()))
            play(c);
        _guard->setEvent(_monkey->eventsBegun(), _monkey->eventsTotal());
        // Set once only, or the end would keep moving away. If the monkey is done on frame 500
        // this is 560, and frames 500 to 559 still run.
        if (_monkey->done() && _settleUntil < 0) _settleUntil = _frames + kSettleFrames;
    }
    director->mainLoop(static_cast<float>(kFrameSeconds));
    ++_frames;
    // The guard exists only in monkey runs, so in other runs an error-level log line does not end
    // the run here.
    if (!_guard) return;
    _guard->frameDone();
    const std::string error = _guard->firstError();
    if (!error.empty()) {
        _guard->report("an error-level log line ended the run: " + error);
        _failed = true;
        stop();
    } else if (_settleUntil >= 0 && _frames >= _settleUntil) {
        stop();
    }
}

long Host::frameLimit() const {
    if (_options.seconds >= 0) return static_cast<long>(_options.seconds * 60.0 + 0.5);
    return _options.frames >= 0 ? _options.frames : -1;
}

void Host::run() {
    const long limit = frameLimit();
    // With no limit the host runs like a device would: until closed, paced to the wall clock.
    // The monkey is a limit of its own.
    bool paced = _options.realtime || (limit < 0 && !_monkey);
    auto start = std::chrono::steady_clock::now();
    while (!_stopRequested && (limit < 0 || _frames < limit)) {
        step();
        if (paced) {
            // Due times count from the start of the run, not from the previous frame, so after a
            // slow frame the next ones skip the sleep until they have caught up.
            auto due = start + std::chrono::duration<double>(_frames * kFrameSeconds);
            std::this_thread::sleep_until(due);
        }
    }
    finish();
}

// With a limit of 2 s the last frame, 119, starts at 1.9833 s, so a screenshot at 2.0 is not due
// in any step and runs here. After a requested stop the remaining commands are dropped.
void Host::finish() {
    // Commands due at the very end (a screenshot at the last moment) still run.
    while (!_stopRequested && _nextCommand < _script.size() &&
           _script[_nextCommand].at <= _frames * kFrameSeconds + 1e-9) {
        play(_script[_nextCommand++]);
    }
    ENG_LOGI(kLogTag, "stopped after %ld frames (%.2f s simulated)", _frames, _frames * kFrameSeconds);
    if (_record) {
        // Timed at the start of the last frame: a step that plays quit still finishes its frame,
        // so after 120 frames a quit at frame 119 makes the replay run 120 as well.
        std::fprintf(_record, "%.4f quit\n", std::floor((_frames - 1) * kFrameSeconds * 1e4) / 1e4);
        writeRecordLength(_frames);
    }
    // The dump works from the save file, so pending values must be written out first. A failed
    // dump is only logged.
    eng::UserDefault::getInstance()->flush();
    std::string error;
    if (!_options.dumpSaveFile.empty() && !dumpSave(_saveFile, _options.dumpSaveFile, error))
        ENG_LOGE(kLogTag, "%s", error.c_str());
}

// A built-in command whose arguments don't fit falls through to the table and then to the error at
// the end. play() ignores the result, so a bad command does not itself stop the script.
bool Host::execute(const ScriptCommand& c) {
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    eng::Vec2 p;
    int id = 0;
    NoticeBoard& notices = NoticeBoard::get();
    // Same calls in the same order as a down followed by an up at that point, with no frame in
    // between.
    if (c.name == "tap" && pointArgs(c, p, id)) {
        dispatcher->dispatchTouchBeganAt(id, p);
        notices.touchBegan(id);
        notices.touchEnded(id, p);
        dispatcher->dispatchTouchEndedAt(id, p);
        return true;
    }
    if (c.name == "down" && pointArgs(c, p, id)) {
        dispatcher->dispatchTouchBeganAt(id, p);
        notices.touchBegan(id);
        return true;
    }
    if (c.name == "move" && pointArgs(c, p, id)) {
        dispatcher->dispatchTouchMovedAt(id, p);
        return true;
    }
    if (c.name == "up" && pointArgs(c, p, id)) {
        notices.touchEnded(id, p);
        dispatcher->dispatchTouchEndedAt(id, p);
        return true;
    }
    if (c.name == "key" && c.args.size() == 1 && c.args[0] == "back") {
        dispatcher->dispatchKeyReleased(eng::EventKeyboard::KeyCode::KEY_BACK);
        return true;
    }
    eng::Application* app = eng::Application::getInstance();
    if ((c.name == "background" || c.name == "foreground") && c.args.empty() && app) {
        ENG_TRACE("app", "%s", c.name.c_str());
        if (c.name == "background") app->applicationDidEnterBackground();
        else app->applicationWillEnterForeground();
        return true;
    }
    long amount = 0;
    if (c.name == "gift" && c.args.size() == 1 && parseWhole(c.args[0], amount)) {
        ENG_LOGI(kLogTag, "offer wall pays %ld coins", amount);
        JorSDK::finishgift(static_cast<int>(amount));
        notices.post(NoticeBoard::forPayout(amount));
        return true;
    }
    if (c.name == "video" && c.args.empty() && _activity) {
        _activity->finishVideoNow();
        return true;
    }
    if (c.name == "quit" && c.args.empty()) {
        // The rest of this frame, including other commands due in it, still runs.
        stop();
        return true;
    }
    auto it = commandTable().find(c.name);
    if (it != commandTable().end()) return it->second(c);
    ENG_LOGE(kLogTag, "script line %d: unknown or malformed command '%s'", c.line, c.name.c_str());
    return false;
}

}  // namespace host
