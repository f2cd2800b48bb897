#pragma once
// The run's random seed: every random source of the engine and the game starts from it, so
// one number replays a run. The C library's rand() is seeded with get() at game start-up;
// generators of their own (particle systems) take streamSeed().
//
// The launcher sets it once before the game starts (the desktop host from --seed, or from the
// real clock when none is given, and logs it). Until set it is kDefault, so tests repeat
// without setting one. Game thread only.

#include <cstdint>

namespace eng {

class RandomSeed {
public:
    static constexpr uint32_t kDefault = 0x2545F491u;

    static void set(uint32_t seed);
    static uint32_t get();
    // A non-zero seed for a generator of its own, mixed from the run's seed and `salt` (one
    // salt per kind of generator), so kinds do not share one sequence.
    static uint32_t streamSeed(uint32_t salt);
};

}  // namespace eng
