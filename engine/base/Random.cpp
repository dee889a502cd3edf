/*
 * Draws random numbers from three streams kept in file-wide state: one for the game, one for
 * effect seeds and one for presentation. InitState derives all three from one seed, so a draw from
 * one never moves another. The public calls take raw 32-bit words and turn them into floats or
 * integers through the shared helpers.
 */
#include "engine/base/Random.h"
#include "engine/base/Vector2.h"

namespace Engine {

namespace {
// xorshift128: small state, fast, and identical on every platform for a given seed.
uint32_t sState[4] = {123456789u, 362436069u, 521288629u, 88675123u};
uint32_t sEffectSeeds = 0x2545F491u;
uint32_t sPresentation[4] = {0x6C078965u, 0x9908B0DFu, 0x1B873593u, 0xCC9E2D51u};

uint32_t Xorshift128(uint32_t (&state)[4]) {
    uint32_t t = state[3];
    uint32_t s = state[0];
    state[3] = state[2];
    state[2] = state[1];
    state[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    state[0] = t ^ s ^ (s >> 19);
    return state[0];
}

float UnitOf(uint32_t bits) {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

// For max > min.
int RangeOf(uint32_t bits, int min, int max) {
    // Widened to 64 bits because max - min can exceed an int. With min -2 and max 3 the span is 5,
    // so bits 13 give 13 % 5 = 3 and the result 1.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(bits % span));
}

uint32_t SplitMix(uint32_t& s) {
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
    // Xorshift maps an all-zero state to itself and would return 0 forever.
    if ((sState[0] | sState[1] | sState[2] | sState[3]) == 0) sState[0] = 1;
    sEffectSeeds = seed ^ 0x2545F491u;
    uint32_t p = seed ^ 0x6C078965u;
    for (auto& w : sPresentation)
        w = SplitMix(p);
    if ((sPresentation[0] | sPresentation[1] | sPresentation[2] | sPresentation[3]) == 0)
        sPresentation[0] = 1;
}

uint32_t Random::NextUInt() {
    return Xorshift128(sState);
}

uint32_t Random::EffectSeed() {
    return SplitMix(sEffectSeeds);
}

float Random::value() {
    return UnitOf(NextUInt());
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    // Returning before the draw leaves the stream where it was and keeps a zero span out of the
    // modulo.
    if (max <= min) return min;
    return RangeOf(NextUInt(), min, max);
}

uint32_t Random::Presentation::NextUInt() {
    return Xorshift128(sPresentation);
}

float Random::Presentation::value() {
    return UnitOf(NextUInt());
}

int Random::Presentation::Range(int min, int max) {
    if (max <= min) return min;
    return RangeOf(NextUInt(), min, max);
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        // Braces evaluate left to right, so x is drawn before y. Corner points are rejected, so
        // the number of draws varies.
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

} // namespace Engine
