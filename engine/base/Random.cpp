/*
 * Keeps two separate sequences: the global xorshift state behind NextUInt, which value, both Range
 * forms and insideUnitCircle draw from, and a single counter behind EffectSeed. InitState restarts
 * both from one seed. Each draw advances shared state, so adding or reordering draws changes the
 * results that follow.
 */
#include "engine/base/Random.h"
#include "engine/base/Vector2.h"

namespace Engine {

namespace {
// xorshift128: small state, fast, and identical on every platform for a given seed.
uint32_t sState[4] = {123456789u, 362436069u, 521288629u, 88675123u};
uint32_t sEffectSeeds = 0x2545F491u;

uint32_t SplitMix(uint32_t& s) {
    // The added constant is odd, so s runs through all 2^32 values before repeating.
    uint32_t z = (s += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
} // namespace

void Random::InitState(uint32_t seed) {
    uint32_t s = seed;
    for (auto& w : sState)
        w = SplitMix(s);
    // From an all-zero state xorshift would return 0 forever.
    if ((sState[0] | sState[1] | sState[2] | sState[3]) == 0) sState[0] = 1;
    sEffectSeeds = seed ^ 0x2545F491u;
}

uint32_t Random::NextUInt() {
    uint32_t t = sState[3];
    uint32_t s = sState[0];
    sState[3] = sState[2];
    sState[2] = sState[1];
    sState[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    sState[0] = t ^ s ^ (s >> 19);
    return sState[0];
}

uint32_t Random::EffectSeed() {
    return SplitMix(sEffectSeeds);
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The subtraction is done in 64 bits because max - min can exceed an int: INT_MIN to INT_MAX
    // spans 4294967295.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        // Points of the square outside the circle are redrawn, which keeps the density even. Each
        // try uses two draws, so the number consumed varies.
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

} // namespace Engine
