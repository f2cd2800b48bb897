#pragma once
// Random input for the host: the widgets a touch can reach, and the monkey that plays random
// events from the run's seed.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Host.h"
#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

namespace host {

// A widget a touch can reach now: touch-enabled, enabled and visible, in a running tree.
struct TouchSpot {
    std::string name;
    eng::Rect world;  // its bounds in design points (y up)
};

// The touch spots of `root`'s tree, depth first in child order.
std::vector<TouchSpot> touchSpots(eng::Node* root);

// Plays `events` random input events: taps, drags, two-finger taps, back keys, trips to the
// background and back, and rewarded videos finishing. Touches land on the widgets of the
// running scene's tree three times in four, anywhere on the screen otherwise; events follow
// each other after 3 to 90 frames. Everything comes from its own generator, seeded from the
// run's seed, so the same seed and the same game give the same events; the game's rand() is
// never drawn from.
class Monkey {
public:
    Monkey(uint32_t seed, long events);

    // The commands due at `frame` (frames counted by the host), in order. A new event is made
    // up from the running scene as its start frame comes.
    std::vector<ScriptCommand> commandsAt(long frame, eng::Node* runningScene, const eng::Size& screen);
    // Events begun so far (the one being played included).
    long eventsBegun() const { return _begun; }
    long eventsTotal() const { return _total; }
    // Every event has been played to its end.
    bool done() const { return _begun >= _total && _pending.empty(); }

private:
    uint32_t next();
    int below(int n);
    float between(float lo, float hi);
    eng::Vec2 touchPoint(const std::vector<TouchSpot>& spots, const eng::Size& screen);
    void plan(long frame, eng::Node* runningScene, const eng::Size& screen);
    void add(long frame, const std::string& name, std::vector<std::string> args = {});

    uint64_t _state;
    long _total;
    long _begun = 0;
    long _nextEventFrame = -1;
    std::deque<std::pair<long, ScriptCommand>> _pending;  // in frame order
};

}  // namespace host

namespace host {

// Watches a monkey run for what ends it: an error-level log line (reported after the frame
// that logged it), a crash or sanitizer report (the status is written as the process dies),
// and a hang: no frame for kHangSeconds of wall time, when the watchdog writes the status and
// ends the process with kHangExitCode. The watchdog's thread is the one place a real clock is
// read while the game runs. One guard at a time; it lives across the run.
class MonkeyGuard {
public:
    static constexpr int kHangSeconds = 10;
    static constexpr int kHangExitCode = 4;

    // `replay` is the option line that replays the run, but for its --monkey.
    explicit MonkeyGuard(std::string replay, int hangSeconds = kHangSeconds);
    ~MonkeyGuard();
    MonkeyGuard(const MonkeyGuard&) = delete;
    MonkeyGuard& operator=(const MonkeyGuard&) = delete;

    // The event being played, for the reports.
    void setEvent(long event, long total);
    // A frame has been run.
    void frameDone();
    // The first error-level log line of the run, "" while there is none.
    std::string firstError() const;
    // Writes "monkey: ..." lines for a failure found by the host itself.
    void report(const std::string& reason) const;

private:
    class ErrorWatch;
    void watch();

    std::string _replay;
    int _hangSeconds;
    std::unique_ptr<ErrorWatch> _errors;
    struct Watchdog;
    std::unique_ptr<Watchdog> _watchdog;
};

}  // namespace host
