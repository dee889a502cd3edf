// Where a line of text may break, by the Unicode line-breaking rules (ICU): after the spaces between
// words, between the characters of Japanese or Chinese text, after a hyphen; never before closing
// punctuation or a small kana, nor at a no-break space.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class LineBreaks {
public:
    /// Sets `breakBefore[i]` to 1 where a line may start at code point i (never at 0), else 0; it gets
    /// one entry per code point. Without ICU's rules, breaks follow spaces only.
    static void Find(std::u32string_view text, std::vector<uint8_t>& breakBefore);
};

} // namespace Engine
