// Base64 coding and UTF-8 repair.
#include "persistence/Base64.h"
#include <array>
#include <cstdint>

namespace Corvane::Persistence {

namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Derives the table from ALPHABET at compile time, so the two cannot disagree. Every other byte
// value maps to -1, "=" included, which leaves padding to the callers.
constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> r{};
    for (auto& v : r)
        v = -1;
    // The terminating NUL of ALPHABET lies past index 63 and so stays -1.
    for (int i = 0; i < 64; ++i)
        r[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int8_t>(i);
    return r;
}
constexpr auto REVERSE = MakeReverse();
} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    EncodeTo(bytes, out);
    return out;
}

// `bytes` must not view into `out`, which is cleared before the first byte is read.
void Base64::EncodeTo(std::string_view bytes, std::string& out) {
    out.clear();
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        out += ALPHABET[n >> 18 & 63];
        out += ALPHABET[n >> 12 & 63];
        out += ALPHABET[n >> 6 & 63];
        out += ALPHABET[n & 63];
    }
    // One or two bytes are left, and the missing ones count as zero bits. "A" (0x41) gives n =
    // 0x410000, digits 16 and 16, hence "QQ==".
    if (const size_t rest = bytes.size() - i; rest > 0) {
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += ALPHABET[n >> 18 & 63];
        out += ALPHABET[n >> 12 & 63];
        out += rest == 2 ? ALPHABET[n >> 6 & 63] : '=';
        out += '=';
    }
}

// Strict: one wrong character refuses the whole text. Empty text is valid and yields an empty
// string, not nullopt.
std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only in the last two places of the last group. Anywhere else "="
            // falls through to the table, which refuses it. The shift keeps the earlier digits at
            // their usual bit positions.
            if (c == '=' && last && k >= 2) {
                ++pad;
                n <<= 6;
                continue;
            }
            const int v = REVERSE[static_cast<unsigned char>(c)];
            if (v < 0 || pad > 0) return std::nullopt; // bad character, or data after padding
            n = n << 6 | static_cast<uint32_t>(v);
        }
        out += static_cast<char>(n >> 16 & 0xff);
        if (pad < 2) out += static_cast<char>(n >> 8 & 0xff);
        if (pad < 1) out += static_cast<char>(n & 0xff);
    }
    return out;
}

Base64::Salvaged Base64::DecodeSalvaging(std::string_view text) {
    Salvaged out;
    // Padding belongs to the end only; a stray "=" elsewhere counts as a bad character.
    size_t end = text.size();
    // Strips two "=" at most; a third one stays in the body and is counted as bad.
    while (end > 0 && text[end - 1] == '=' && text.size() - end < 2)
        --end;
    const std::string_view body = text.substr(0, end);
    std::string kept;
    kept.reserve(body.size());
    for (const char c : body)
        if (REVERSE[static_cast<unsigned char>(c)] >= 0) kept += c;
    out.badCharacters = body.size() - kept.size();
    // The stored form always has whole groups: a text that still does lost no characters, so each bad
    // one stands in place of a good one. Otherwise the bad ones were added, and are dropped.
    const bool inPlace = out.badCharacters > 0 && text.size() % 4 == 0;
    const std::string_view source = inPlace ? body : std::string_view(kept);
    // `unknown` moves in step with `n` and holds six set bits for each bad digit, so any output
    // byte touching one is marked. "Q*JD" has its first two bytes damaged, and the third still
    // decodes to "C".
    uint32_t n = 0, unknown = 0;
    int bits = 0;
    for (const char c : source) {
        const int v = REVERSE[static_cast<unsigned char>(c)];
        n = n << 6 | static_cast<uint32_t>(v < 0 ? 0 : v);
        unknown = unknown << 6 | (v < 0 ? 0x3Fu : 0u);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.bytes += (unknown >> bits & 0xff) ? DAMAGED_BYTE : static_cast<char>(n >> bits & 0xff);
        }
    }
    // Fewer than eight leftover bits are dropped, which is how padded or cut-off endings finish.
    return out;
}

// A bad sequence costs one byte at a time, so valid text right after it survives: E2 41 becomes
// U+FFFD and "A". Output can outgrow the reserved size, since one bad byte turns into three.
std::string ToValidUtf8(std::string_view s) {
    static constexpr char REPLACEMENT[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t len = 0;
        uint32_t cp = 0;
        // Stray continuation bytes, C0, C1 and anything above F4 match no branch and keep len at
        // 0, which marks them invalid.
        if (b < 0x80)
            len = 1, cp = b;
        else if (b >= 0xC2 && b <= 0xDF)
            len = 2, cp = b & 0x1Fu;
        else if (b >= 0xE0 && b <= 0xEF)
            len = 3, cp = b & 0x0Fu;
        else if (b >= 0xF0 && b <= 0xF4)
            len = 4, cp = b & 0x07u;
        // Checked before the loop so that a sequence cut off by the end of the text is never read
        // past it.
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = cp << 6 | (c & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid too.
        if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            out += REPLACEMENT;
            ++i;
        }
    }
    return out;
}

} // namespace Corvane::Persistence
