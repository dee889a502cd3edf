// The bits of a float or double and back, for comparing values exactly (-0 against 0, NaN payloads), for
// lane masks and for files. The browser build's library has no std::bit_cast, so the bytes are copied.
#pragma once
#include <cstdint>
#include <cstring>

namespace Engine {

/// The same bytes read as another type of the same size.
template <typename To, typename From> inline To SameBits(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

inline uint32_t BitsOf(float f) {
    return SameBits<uint32_t>(f);
}
inline float FloatOfBits(uint32_t u) {
    return SameBits<float>(u);
}
inline uint64_t BitsOf(double d) {
    return SameBits<uint64_t>(d);
}
inline double DoubleOfBits(uint64_t u) {
    return SameBits<double>(u);
}

} // namespace Engine
