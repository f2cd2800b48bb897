#pragma once
// The desktop host: plays the part of the engine's platform glue. It configures the engine
// (asset root, save file, frame size), starts the game through its app-init entry, steps the
// main loop with a fixed 1/60 s and feeds it scripted touches and keys.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostOptions.h"

namespace host {

class DesktopActivity;
class Monkey;
class MonkeyGuard;

// One timed line of a host script: "<seconds> <command> [args...]".
struct ScriptCommand {
    double at = 0;
    std::string name;
    std::vector<std::string> args;
    int line = 0;
};

// Parses a script text; bad lines are reported in `errors` ("line N: ...") and skipped.
std::vector<ScriptCommand> parseScript(const std::string& text, std::vector<std::string>& errors);

class Host {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Sets up the engine and launches the game. False with a message on failure.
    bool start(const HostOptions& options, std::string& error);
    // Runs the simulated time or frame count of the options (or until stop() / a signal), then
    // writes the save dump if one was asked for.
    void run();
    void step();
    void stop() { _stopRequested = true; }
    bool stopRequested() const { return _stopRequested; }
    long framesRun() const { return _frames; }
    // The monkey stopped the run on a failure it saw (an error-level log line).
    bool failed() const { return _failed; }
    // Frames the options ask for; -1 = until stopped.
    long frameLimit() const;
    // Ends a run: the commands due at the last moment, then the save flushed (run() does it;
    // another loop stepping the host calls it once when done).
    void finish();

    // Runs a script command now; false (and a log line) when it is unknown or malformed.
    bool execute(const ScriptCommand& command);

    // Hook for commands that other modules of the host provide (e.g. screenshots).
    using CommandHandler = std::function<bool(const ScriptCommand&)>;
    static void registerCommand(const std::string& name, CommandHandler handler);

private:
    class TraceFile;
    // Runs a script or monkey command and writes it to the --record file.
    void play(const ScriptCommand& command);
    // The options that replay this run: seed, date, frame size, presets and (with
    // `withScript`) the script.
    std::string replayOptions(bool withScript) const;
    // The --record file's first line: the length of a run of `frames` frames.
    void writeRecordLength(long frames);
    static constexpr int kRecordLengthWidth = 16;

    HostOptions _options;
    std::string _saveFile;
    std::unique_ptr<TraceFile> _trace;
    DesktopActivity* _activity = nullptr;
    uint32_t _seed = 0;
    long long _date = 0;
    std::unique_ptr<Monkey> _monkey;
    std::unique_ptr<MonkeyGuard> _guard;
    long _monkeyStart = 0;   // the frame after the script's last command
    long _settleUntil = -1;  // the monkey is done: the run ends at this frame
    FILE* _record = nullptr;
    long _recordLengthAt = -1;  // where the run's length stands in the record
    bool _failed = false;
    std::vector<ScriptCommand> _script;
    size_t _nextCommand = 0;
    long _frames = 0;
    bool _stopRequested = false;
};

std::string defaultSaveFile();
std::string defaultAssetsDir();

}  // namespace host
