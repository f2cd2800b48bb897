#pragma once
// The event trace: one line per event the game's logic produces, stamped with the director's
// frame count, for comparing runs. A line is "<frame> <kind> <text>", kind one word (scene,
// form, notify, save, audio, activity, touch, key).
//
// Off until a sink is installed; then the ENG_TRACE hooks at the event sources format and pass
// each line on. Off, a hook costs one load and test. Nothing in a line may depend on addresses
// or the real clock, so one seed, script and save give the same trace byte for byte.
// Game thread only.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class TraceSink {
public:
    virtual ~TraceSink();
    // One line, without its newline.
    virtual void write(const std::string& line) = 0;
};

class Trace {
public:
    // The caller keeps ownership and keeps the sink alive while installed; nullptr turns the
    // trace off.
    static void setSink(TraceSink* sink);
    static bool isOn() { return s_sink != nullptr; }
    static void event(const char* kind, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // `text` in double quotes, with quotes, backslashes and control characters escaped.
    static std::string quoted(const std::string& text);
    // A view point (pixels, y down) as "x y" in design points (y up), one decimal.
    static std::string designPoint(const Vec2& viewPoint);

private:
    static TraceSink* s_sink;
};

// Keeps every line, for tests.
class RecordingTraceSink : public TraceSink {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

}  // namespace eng

#define ENG_TRACE(kind, ...)                                              \
    do {                                                                  \
        if (::eng::Trace::isOn()) ::eng::Trace::event(kind, __VA_ARGS__); \
    } while (0)
