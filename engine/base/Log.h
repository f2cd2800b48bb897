#pragma once
// The engine log: printf-style lines with a level and a tag, written to a replaceable sink.
//
// The default sink writes "LEVEL tag: text" lines to standard error. Lines below the minimum
// level (setLogLevel) are dropped before formatting. Every call to a sink is made under one
// process-wide mutex, so sinks need no locking of their own and lines never interleave.

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info, Warn, Error, None };

// "DEBUG", "INFO", "WARN", "ERROR", "NONE".
const char* logLevelName(LogLevel level);
// Parses a level name (case-insensitive; also "warning"); false when unknown.
bool parseLogLevel(const std::string& name, LogLevel* out);

void logMessage(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

class LogSink {
public:
    virtual ~LogSink();
    // Called under the log mutex. `text` carries no trailing newline.
    virtual void write(LogLevel level, const std::string& tag, const std::string& text) = 0;
};

// Installs a sink; the caller keeps ownership and must keep it alive while installed.
// nullptr restores the default stderr sink.
void setLogSink(LogSink* sink);
// The installed sink, or the default one.
LogSink* getLogSink();

void setLogLevel(LogLevel minimum);
LogLevel getLogLevel();

// Keeps every line it is given, for tests.
class RecordingLogSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string tag, text;
    };
    void write(LogLevel level, const std::string& tag, const std::string& text) override;
    std::vector<Line> lines() const;
    // True when some line's text or "tag: text" contains `needle`.
    bool contains(const std::string& needle) const;
    // Lines at `atLeast` or above.
    size_t count(LogLevel atLeast) const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
};

// Installs a RecordingLogSink for its lifetime and lets every level through; restores the
// previous sink and level when destroyed. Not meant to be nested across threads.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    RecordingLogSink& sink() { return _sink; }
    bool contains(const std::string& needle) const;
    // Lines at Warn or above.
    size_t errors() const;

private:
    RecordingLogSink _sink;
    LogSink* _previous;
    LogLevel _previousLevel;
};

}  // namespace eng

#define ENG_LOGD(tag, ...) ::eng::logMessage(::eng::LogLevel::Debug, tag, __VA_ARGS__)
#define ENG_LOGI(tag, ...) ::eng::logMessage(::eng::LogLevel::Info, tag, __VA_ARGS__)
#define ENG_LOGW(tag, ...) ::eng::logMessage(::eng::LogLevel::Warn, tag, __VA_ARGS__)
#define ENG_LOGE(tag, ...) ::eng::logMessage(::eng::LogLevel::Error, tag, __VA_ARGS__)

// The same, with the source place in front of the text: "<file> function:<func> line:<n> <text>". For lines that
// report a fault in data or code, where a developer wants to find the call. `fmt` must be a string literal.
#define ENG_LOG_AT(level, tag, fmt, ...) \
    ::eng::logMessage(level, tag, "%s function:%s line:%d " fmt, __FILE__, __func__, __LINE__, ##__VA_ARGS__)
#define ENG_LOGD_AT(tag, fmt, ...) ENG_LOG_AT(::eng::LogLevel::Debug, tag, fmt, ##__VA_ARGS__)
#define ENG_LOGI_AT(tag, fmt, ...) ENG_LOG_AT(::eng::LogLevel::Info, tag, fmt, ##__VA_ARGS__)
#define ENG_LOGW_AT(tag, fmt, ...) ENG_LOG_AT(::eng::LogLevel::Warn, tag, fmt, ##__VA_ARGS__)
#define ENG_LOGE_AT(tag, fmt, ...) ENG_LOG_AT(::eng::LogLevel::Error, tag, fmt, ##__VA_ARGS__)
