/*
 * Turns marked-up text into styled runs, and UTF-8 bytes into code points. The parser scans from
 * one '<' to the next, keeps the open colours and sizes on stacks and bold as a depth, and appends
 * each piece of text in the style then on top. Malformed input is not an error in either half: a
 * tag that is not understood stays in the text, and a bad byte becomes U+FFFD.
 */
#include "engine/render/RichText.h"
#include "engine/base/FromChars.h"
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Takes #RRGGBB or #RRGGBBAA; without the last pair alpha stays 1. "#FF8000" gives 1, 128/255, 0,
// 1.
std::optional<Color> ParseHexColor(std::string_view v) {
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        auto hi = HexDigit(v[i + 1]), lo = HexDigit(v[i + 2]);
        if (!hi || !lo) return std::nullopt;
        ch[i / 2] = static_cast<float>(*hi * 16 + *lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::optional<float> ParseSize(std::string_view v) {
    float f = 0.0f;
    auto [end, ec] = Engine::FromChars(v.data(), v.data() + v.size(), f);
    // The whole value must be a number, so "12px" is refused. The negated test also turns away
    // NaN.
    if (ec != std::errc() || end != v.data() + v.size() || !(f > 0.0f)) return std::nullopt;
    return f;
}

} // namespace

// Overwrites runs from the front and returns how many are in use. Entries past that count are left
// from an earlier parse, kept for their string storage, so callers must heed the count or trim.
size_t ParseRichText(std::string_view text, Color baseColor, float baseSize, std::vector<TextRun>& runs) {
    // The style stacks keep their storage from one parse to the next.
    thread_local std::vector<Color> colors;
    thread_local std::vector<float> sizes;
    colors.assign(1, baseColor);
    sizes.assign(1, baseSize);
    int bold = 0;
    size_t used = 0;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        const Color color = colors.back();
        const float size = sizes.back();
        // Text whose style did not change joins the previous run: "a<b></b>b" gives the single run
        // "ab".
        if (used > 0 && runs[used - 1].color == color && runs[used - 1].bold == (bold > 0) &&
            runs[used - 1].size == size) {
            runs[used - 1].text += piece;
            return;
        }
        if (used == runs.size()) runs.emplace_back();
        TextRun& run = runs[used++];
        run.text.assign(piece);
        run.color = color;
        run.bold = bold > 0;
        run.size = size;
    };
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, open - i));
        const size_t close = text.find('>', open);
        const size_t nextOpen = text.find('<', open + 1);
        bool taken = false;
        // A tag must close before another '<' opens. In "a < b <b>c" the first '<' is therefore
        // plain text and <b> still works.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
            const std::string_view tag = text.substr(open + 1, close - open - 1);
            if (tag == "b") {
                ++bold;
                taken = true;
            } else if (tag == "/b" && bold > 0) {
                --bold;
                // Closing tags count only when something is open, so the base colour and size are
                // never popped and back() stays valid.
                taken = true;
            } else if (tag == "/color" && colors.size() > 1) {
                colors.pop_back();
                taken = true;
            } else if (tag == "/size" && sizes.size() > 1) {
                sizes.pop_back();
                taken = true;
            } else if (tag.starts_with("color=")) {
                if (auto c = ParseHexColor(tag.substr(6))) {
                    colors.push_back(*c);
                    taken = true;
                }
            } else if (tag.starts_with("size=")) {
                if (auto s = ParseSize(tag.substr(5))) {
                    sizes.push_back(*s);
                    taken = true;
                }
            }
        }
        if (taken) {
            i = close + 1;
        } else {
            // Only the '<' is consumed; the rest of the rejected tag is scanned again as ordinary
            // text.
            append("<");
            i = open + 1;
        }
    }
    return used;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize) {
    std::vector<TextRun> runs;
    runs.resize(ParseRichText(text, baseColor, baseSize, runs));
    return runs;
}

// The style passed in is irrelevant, as only the text is kept. Unrecognised tags survive.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text, Color::white(), 1.0f))
        out += r.text;
    return out;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    DecodeUtf8(s, out);
    return out;
}

void DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    // Each pass consumes at least one byte and adds one code point, so the byte count is enough.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<uint8_t>(s[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a sequence.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. E2 82 AC goes 0x2, 0x82, 0x20AC.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<uint8_t>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t MIN_FOR[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < MIN_FOR[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            // Skipping one byte lets decoding resume at the next possible lead byte; the overlong
            // pair C0 80 thus yields two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

} // namespace Engine
