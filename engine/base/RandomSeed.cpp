#include "engine/base/RandomSeed.h"

namespace eng {

namespace {
uint32_t g_seed = RandomSeed::kDefault;
}

void RandomSeed::set(uint32_t seed) { g_seed = seed; }

uint32_t RandomSeed::get() { return g_seed; }

uint32_t RandomSeed::streamSeed(uint32_t salt) {
    // One round of a 32-bit finaliser (murmur3's): nearby seeds give unrelated streams.
    uint32_t x = g_seed ^ (salt * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x ? x : 1u;
}

}  // namespace eng
