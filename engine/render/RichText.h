// Rich-text markup of labels: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, <b> ... </b> and
// <size=N> ... </size>, nested freely. A tag that is malformed, unknown or closes nothing is kept as
// plain text, so a stray "<" shows as written. Text is UTF-8; bad bytes read as U+FFFD.
#pragma once
#include "engine/base/Color.h"
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A stretch of text with one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    float size = 1.0f;
    bool operator==(const TextRun& o) const = default;
};

/// Splits marked-up text into runs with their styles, starting from the label's colour and size.
/// Neighbouring runs with the same style are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize);
/// The same into the front of `runs`, reusing the storage of the runs there; returns how many it
/// filled. Runs past that are left as they were, as spare storage for a later parse.
size_t ParseRichText(std::string_view text, Color baseColor, float baseSize, std::vector<TextRun>& runs);
/// The text with the markup taken out.
std::string StripRichText(std::string_view text);
/// Decodes UTF-8 into code points.
std::u32string DecodeUtf8(std::string_view text);
/// Decodes UTF-8 into `out`, replacing its contents and keeping its storage.
void DecodeUtf8(std::string_view text, std::u32string& out);

} // namespace Engine
