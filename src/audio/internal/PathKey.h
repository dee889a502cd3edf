// Hashing and equality of audio paths and group names without regard to letter case, usable for
// look-ups by string_view so that finding a path allocates nothing. Event paths share long bank
// prefixes: a hashed look-up reads a path about twice, an ordered one once per level of the tree.
#pragma once
#include "engine/base/Ascii.h"
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Halverd::AudioSystem::Internal {

struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const {
        // FNV-1a over the lowered bytes.
        uint64_t h = 14695981039346656037ull;
        for (char c : s) {
            h ^= Engine::LowerAscii(c);
            h *= 1099511628211ull;
        }
        return static_cast<size_t>(h);
    }
};

struct PathEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return Engine::EqualsIgnoringAsciiCase(a, b);
    }
};

} // namespace Halverd::AudioSystem::Internal
