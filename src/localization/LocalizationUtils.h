// Culture-aware case transforms (ICU) shared by the lookups and the localized labels, and the case
// folding that makes table keys and culture codes match without regard to case.
#pragma once
#include "localization/ui/TextTransform.h"
#include <string>
#include <string_view>

namespace Halverd::Localization {

class LocalizationUtils {
public:
    /// Culture used when no language has been loaded yet.
    static constexpr std::string_view FALLBACK_CULTURE = "en-US";

    /// Transforms the UTF-8 text in place by the current language's culture.
    static void ApplyTransform(std::string& text, UI::TextTransform transform);
    /// The transformed copy of the UTF-8 text, by the current language's culture.
    static std::string ApplyTransform(std::string_view text, UI::TextTransform transform);
    /// The transformed copy by the rules of the given culture code ("tr", "nl", "de-DE", ...).
    static std::string ApplyTransform(std::string_view text, UI::TextTransform transform,
                                      std::string_view culture);

    static std::string ToLower(std::string_view text, std::string_view culture);
    static std::string ToUpper(std::string_view text, std::string_view culture);
    /// Every word gets an upper-case first letter and lower-case rest, except words written wholly in
    /// upper case, which stay as they are.
    static std::string ToTitleCase(std::string_view text, std::string_view culture);

    /// Case-folded key for ordinal comparisons that ignore case (same result for "Pinball" and
    /// "PINBALL"); ASCII text takes a fast path without ICU.
    static std::string FoldCase(std::string_view text);
    /// The same key written into `out`, whose storage is reused: a lookup in a loop makes no copies.
    static void FoldCaseInto(std::string_view text, std::string& out);
};

} // namespace Halverd::Localization
