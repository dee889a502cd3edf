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
};

/// The bytes read as UTF-8, with every invalid sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view bytes);

} // namespace Corvane::Persistence
