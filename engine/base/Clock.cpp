#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace eng {

namespace {

// The time is kept as a base set by setNow plus an offset summed by advance, so that many
// small frame steps accumulate at the precision of the offset (small), not of the epoch.
struct ClockState {
    std::mutex mutex;
    bool initialised = false;
    double base = 0.0;
    double offset = 0.0;

    void initialiseLocked() {
        if (initialised) return;
        initialised = true;
        // The one place the real clock is read.
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        base = std::chrono::duration<double>(since).count();
        offset = 0.0;
    }
};

ClockState& state() {
    static ClockState s;
    return s;
}

}  // namespace

double Clock::nowSeconds() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.initialiseLocked();
    return s.base + s.offset;
}

int64_t Clock::nowMilliseconds() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.initialiseLocked();
    // Rounded to whole microseconds first, so 1.001 s reads as 1001 ms, not 1000.
    const long long us = std::llround((s.base + s.offset) * 1e6);
    long long ms = us / 1000;
    if (us % 1000 < 0) --ms;  // floor for times before the epoch
    return static_cast<int64_t>(ms);
}

void Clock::setNow(double epochSeconds) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.initialised = true;
    s.base = epochSeconds;
    s.offset = 0.0;
}

void Clock::advance(double seconds) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.initialiseLocked();
    s.offset += seconds;
}

}  // namespace eng
