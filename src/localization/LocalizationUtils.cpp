// Case transforms on ICU: lower and upper case by locale, title case word by word with a word-break
// iterator so that words written wholly in upper case can be kept.
#include "localization/LocalizationUtils.h"
#include "localization/Localization.h"
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace Halverd::Localization {

namespace {

/// The ICU locale of a culture code, kept for the culture last asked for (parsing the tag costs more
/// than most transforms).
const icu::Locale& LocaleFor(std::string_view culture) {
    // The cache is per thread, so no lock is needed. The returned reference is to the cached slot
    // itself, and the next call on the same thread with another culture overwrites it.
    thread_local std::string cachedCulture;
    thread_local icu::Locale cached = icu::Locale::getRoot();
    // Marks the slot as filled. The cached culture starts as an empty string, so comparing strings
    // alone would take a first request for an empty culture as a hit.
    thread_local bool valid = false;
    if (!valid || cachedCulture != culture) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale =
            icu::Locale::forLanguageTag(icu::StringPiece(culture.data(), int32_t(culture.size())), status);
        // A tag ICU cannot parse gives the root locale, and that result is cached too, so a bad
        // code is not parsed again on each call.
        cached = U_FAILURE(status) || locale.isBogus() ? icu::Locale::getRoot() : locale;
        cachedCulture = culture;
        valid = true;
    }
    return cached;
}

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Steps by code point, since a character outside the basic plane takes two UTF-16 units. "PINBALL"
// and "2024" give false, "Pinball" gives true.
bool HasLowerCaseLetter(const icu::UnicodeString& word) {
    for (int32_t i = 0; i < word.length();) {
        UChar32 c = word.char32At(i);
        if (u_isULowercase(c) || u_istitle(c)) return true;
        i += U16_LENGTH(c);
    }
    return false;
}

// In UTF-8 each byte of a non-ASCII character is 0x80 or above, so testing bytes is enough.
// Reading them as unsigned matters because plain char may be signed. Empty text counts as ASCII.
bool IsAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

/// The word-break iterator of the culture last asked for; making one costs far more than using it.
icu::BreakIterator* WordIterator(std::string_view culture, const icu::Locale& locale) {
    // The shared iterator keeps a text and a position between calls, so a caller must set its own
    // text before moving it.
    thread_local std::string cachedCulture;
    thread_local std::unique_ptr<icu::BreakIterator> cached;
    if (!cached || cachedCulture != culture) {
        UErrorCode status = U_ZERO_ERROR;
        cached.reset(icu::BreakIterator::createWordInstance(locale, status));
        // After a failure the slot stays null, so the caller gets null and the next call tries
        // again, even for the same culture.
        if (U_FAILURE(status)) cached.reset();
        cachedCulture = culture;
    }
    return cached.get();
}

} // namespace

void LocalizationUtils::ApplyTransform(std::string& text, UI::TextTransform transform) {
    if (transform == UI::TextTransform::None) return;
    // The view looks into the string being replaced. This works because the result is built as a
    // separate string before the assignment.
    text = ApplyTransform(std::string_view(text), transform);
}

std::string LocalizationUtils::ApplyTransform(std::string_view text, UI::TextTransform transform) {
    if (transform == UI::TextTransform::None) return std::string(text);
    const std::string& culture = Localization::CurrentCulture();
    return ApplyTransform(text, transform, culture.empty() ? FALLBACK_CULTURE : std::string_view(culture));
}

std::string LocalizationUtils::ApplyTransform(std::string_view text, UI::TextTransform transform,
                                              std::string_view culture) {
    switch (transform) {
    case UI::TextTransform::LowerCase:
        return ToLower(text, culture);
    case UI::TextTransform::UpperCase:
        return ToUpper(text, culture);
    case UI::TextTransform::TitleCase:
        return ToTitleCase(text, culture);
    case UI::TextTransform::None:
        break;
    }
    // None and values outside the enumeration end here and give an unchanged copy.
    return std::string(text);
}

std::string LocalizationUtils::ToLower(std::string_view text, std::string_view culture) {
    return ToUtf8(FromUtf8(text).toLower(LocaleFor(culture)));
}

// The locale decides the mapping: "i" becomes a dotted capital İ under "tr" but "I" under "en".
// The length may change too, as "ß" becomes "SS".
std::string LocalizationUtils::ToUpper(std::string_view text, std::string_view culture) {
    return ToUtf8(FromUtf8(text).toUpper(LocaleFor(culture)));
}

std::string LocalizationUtils::ToTitleCase(std::string_view text, std::string_view culture) {
    const icu::Locale& locale = LocaleFor(culture);
    const icu::UnicodeString source = FromUtf8(text);
    icu::BreakIterator* words = WordIterator(culture, locale);
    if (!words) return std::string(text);
    // The iterator refers to this string instead of copying it, so the source must stay alive and
    // unmodified until the loop ends.
    words->setText(source);

    icu::UnicodeString result;
    int32_t start = words->first();
    // Consecutive boundaries cut the text into segments that cover it without gaps. "hello WORLD"
    // gives "hello", " " and "WORLD"; only the first is changed, and joining them gives "Hello
    // WORLD".
    for (int32_t end = words->next(); end != icu::BreakIterator::DONE; start = end, end = words->next()) {
        icu::UnicodeString segment(source, start, end - start);
        // Spaces and punctuation come back as segments of their own with the "none" status.
        if (words->getRuleStatus() != UBRK_WORD_NONE && HasLowerCaseLetter(segment))
            segment.toTitle(nullptr, locale, U_TITLECASE_WHOLE_STRING);
        result += segment;
    }
    return ToUtf8(result);
}

std::string LocalizationUtils::FoldCase(std::string_view text) {
    std::string out;
    FoldCaseInto(text, out);
    return out;
}

void LocalizationUtils::FoldCaseInto(std::string_view text, std::string& out) {
    // ICU's folding takes no locale, so keys do not vary with the current culture. Both paths
    // agree on the ASCII letters: "Straße" folds here to "strasse", the same key the fast path
    // makes from "STRASSE".
    if (!IsAscii(text)) {
        out = ToUtf8(FromUtf8(text).foldCase());
        return;
    }
    out.assign(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
}

} // namespace Halverd::Localization
