// Base64 text (RFC 4648, standard alphabet, "=" padding) and the UTF-8 clean-up used when decoding
// stored records.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Persistence {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    /// Encode into `out`, replacing its text and keeping its storage.
    static void EncodeTo(std::string_view bytes, std::string& out);
    /// The bytes of a Base64 text; nothing when its length, alphabet or padding is wrong.
    static std::optional<std::string> Decode(std::string_view text);

    struct Salvaged {
        std::string bytes;
        /// Characters outside the alphabet that were decoded around.
        size_t badCharacters = 0;
    };
    /// The bytes of a damaged Base64 text, as far as the format allows. Characters outside the alphabet
    /// are dropped when that leaves whole groups of four (they were added); otherwise, in a text of whole
    /// groups, each stands for a lost character, and the bytes it held become DAMAGED_BYTE, so that no
    /// wrong digit passes for a right one. Any other text is decoded as far as its whole groups go.
    static Salvaged DecodeSalvaging(std::string_view text);
    /// Stands for a byte that a bad character made unknown: a control character, which valid JSON
    /// never holds outside its strings' escapes.
    static constexpr char DAMAGED_BYTE = '\x1A';
};

/// The bytes read as UTF-8, with every invalid sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view bytes);

} // namespace Corvane::Persistence
