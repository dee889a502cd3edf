// The bits of a float or double and back, for comparing values exactly (-0 against 0, NaN payloads) and for
// lane masks. The browser build's library has no std::bit_cast, so the bytes are copied.
#pragma once
#include <cstdint>
#include <cstring>

namespace Engine {

inline uint32_t BitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

inline float FloatOfBits(uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

inline uint64_t BitsOf(double d) {
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

inline double DoubleOfBits(uint64_t u) {
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

} // namespace Engine
