// Letter case of ASCII text, as the C locale has it, without a library call per character: other bytes
// stay as they are.
#pragma once
#include <cstddef>
#include <string_view>

namespace Engine {

constexpr unsigned char LowerAscii(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

/// True when the two texts are equal ignoring ASCII case.
constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

} // namespace Engine
