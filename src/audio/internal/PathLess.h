// Ordering of audio paths and group names without regard to letter case, usable for look-ups by
// string_view so that finding a path allocates nothing.
#pragma once
#include <algorithm>
#include <cctype>
#include <string_view>

namespace Halverd::AudioSystem::Internal {

struct PathLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    }
};

} // namespace Halverd::AudioSystem::Internal
