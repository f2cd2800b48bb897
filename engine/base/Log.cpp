/*
 * Filters and formats log lines, then hands them to the current sink under one mutex. logMessage
 * checks the level and formats before taking the lock, so only the write itself is serialised. A
 * per-thread flag marks a thread that is inside a sink and sends its nested lines to the stderr
 * sink. ScopedLogCapture relies on the getters and setters here to swap in a recording sink and
 * put the old one back.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {

class StderrSink : public LogSink {
public:
    void write(LogLevel level, const std::string& tag, const std::string& text) override {
        std::fprintf(stderr, "%s %s: %s\n", logLevelName(level), tag.c_str(), text.c_str());
    }
};

// A function-local static is built on first use, so logging also works from static initialisers in
// other source files.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

StderrSink& defaultSink() {
    static StderrSink sink;
    return sink;
}

LogSink* g_sink = nullptr;  // guarded by logMutex(); nullptr = default
// Atomic, so that a dropped line costs one load and no lock.
std::atomic<int> g_level{static_cast<int>(LogLevel::Info)};
// A sink that logs would deadlock on the mutex; such nested lines go straight to stderr.
thread_local bool t_inSink = false;

}  // namespace

LogSink::~LogSink() = default;

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "DEBUG";
        case LogLevel::Info: return "INFO";
        case LogLevel::Warn: return "WARN";
        case LogLevel::Error: return "ERROR";
        case LogLevel::None: return "NONE";
    }
    return "?";
}

bool parseLogLevel(const std::string& name, LogLevel* out) {
    std::string n;
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const struct {
        const char* name;
        LogLevel level;
    } kNames[] = {
        {"debug", LogLevel::Debug},  {"info", LogLevel::Info},   {"warn", LogLevel::Warn},
        {"warning", LogLevel::Warn}, {"error", LogLevel::Error}, {"none", LogLevel::None},
    };
    for (const auto& e : kNames) {
        if (n == e.name) {
            // `out` may be null to only test a name; for an unknown name it is left untouched.
            if (out) *out = e.level;
            return true;
        }
    }
    return false;
}

void logMessage(LogLevel level, const char* tag, const char* fmt, ...) {
    // None is a threshold, not a level for messages: it has the highest value, so without the
    // first test such a line would pass every minimum.
    if (level == LogLevel::None || static_cast<int>(level) < g_level.load()) return;

    char small[512];
    std::string text;
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // The first vsnprintf uses up `args`, so a second pass over a long line needs its own copy.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, fmt ? fmt : "", args);
    va_end(args);
    // A negative result is a formatting error; the raw format string is logged so that the line is
    // not lost.
    if (n < 0) {
        text = fmt ? fmt : "";
    } else if (static_cast<size_t>(n) < sizeof small) {
        text.assign(small, static_cast<size_t>(n));
    } else {
        // The result excludes the terminator: 511 characters fit in `small`, 512 do not. The extra
        // byte gives vsnprintf room for the terminator and is cut off afterwards.
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&text[0], text.size(), fmt, copy);
        text.resize(static_cast<size_t>(n));
    }
    va_end(copy);
    while (!text.empty() && text.back() == '\n') text.pop_back();

    const std::string tagText = tag ? tag : "";
    // Tested before locking, because this thread already holds the mutex here and std::mutex
    // cannot be locked twice.
    if (t_inSink) {
        defaultSink().write(level, tagText, text);
        return;
    }
    std::lock_guard<std::mutex> lock(logMutex());
    t_inSink = true;
    (g_sink ? g_sink : &defaultSink())->write(level, tagText, text);
    t_inSink = false;
}

void setLogSink(LogSink* sink) {
    // Waits for a write in progress, so the previous sink is no longer in use once this returns.
    // Calling it from inside a sink's write() would deadlock.
    std::lock_guard<std::mutex> lock(logMutex());
    // getLogSink() can return the default sink; storing it as null keeps a saved and restored
    // default the same as never having set one.
    g_sink = (sink == &defaultSink()) ? nullptr : sink;
}

LogSink* getLogSink() {
    std::lock_guard<std::mutex> lock(logMutex());
    return g_sink ? g_sink : &defaultSink();
}

void setLogLevel(LogLevel minimum) { g_level.store(static_cast<int>(minimum)); }

LogLevel getLogLevel() { return static_cast<LogLevel>(g_level.load()); }

// RecordingLogSink: write() runs under the log mutex, but tests read from their own thread
// while others may still log, so the lines have their own lock.
void RecordingLogSink::write(LogLevel level, const std::string& tag, const std::string& text) {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.push_back({level, tag, text});
}

std::vector<RecordingLogSink::Line> RecordingLogSink::lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    // The copy is made while the lock is held, so the caller can walk it while other threads go on
    // logging.
    return _lines;
}

bool RecordingLogSink::contains(const std::string& needle) const {
    std::lock_guard<std::mutex> lock(_mutex);
    for (const auto& l : _lines) {
        if (l.text.find(needle) != std::string::npos) return true;
        if ((l.tag + ": " + l.text).find(needle) != std::string::npos) return true;
    }
    return false;
}

size_t RecordingLogSink::count(LogLevel atLeast) const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t n = 0;
    for (const auto& l : _lines)
        if (static_cast<int>(l.level) >= static_cast<int>(atLeast)) ++n;
    return n;
}

void RecordingLogSink::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

ScopedLogCapture::ScopedLogCapture() : _previous(getLogSink()), _previousLevel(getLogLevel()) {
    setLogLevel(LogLevel::Debug);
    setLogSink(&_sink);
}

ScopedLogCapture::~ScopedLogCapture() {
    // Runs before the members are destroyed, so the log never points at a dead _sink.
    setLogSink(_previous);
    setLogLevel(_previousLevel);
}

bool ScopedLogCapture::contains(const std::string& needle) const { return _sink.contains(needle); }

size_t ScopedLogCapture::errors() const { return _sink.count(LogLevel::Warn); }

}  // namespace eng
