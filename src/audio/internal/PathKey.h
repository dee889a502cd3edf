// Ordering of audio paths and group names without regard to letter case, usable for look-ups by
// string_view so that finding a path allocates nothing.
#pragma once
#include <algorithm>
#include <string_view>

namespace Halverd::AudioSystem::Internal {

struct PathLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        // ASCII letters only, as the C locale lowers them, without a library call per character.
        const auto lower = [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
        };
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [&lower](char x, char y) { return lower(x) < lower(y); });
    }
};

} // namespace Halverd::AudioSystem::Internal
