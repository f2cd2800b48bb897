#pragma once
// The one wall clock everything reads.
//
// Its first value is the real time, read once on first use; after that only setNow() and
// advance() move it. The director advances it by dt each frame, the host sets it from the
// real start time, tests set it. Thread-safe.

#include <cstdint>

namespace eng {

class Clock {
public:
    // Seconds since the Unix epoch.
    static double nowSeconds();
    // Milliseconds since the Unix epoch, rounded down.
    static int64_t nowMilliseconds();
    static void setNow(double epochSeconds);
    // Moves the clock by `seconds` (negative moves it back).
    static void advance(double seconds);
};

}  // namespace eng
