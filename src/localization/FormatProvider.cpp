// Reads a culture's number symbols and percent pattern from ICU.
#include "localization/FormatProvider.h"
#include <memory>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

namespace Halverd::Localization {

namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace

// Built once, on first use, purely from the member initializers in the header.
const FormatProvider& FormatProvider::Invariant() {
    static const FormatProvider invariant;
    return invariant;
}

FormatProvider FormatProvider::ForCulture(std::string_view culture) {
    // Starts out with the invariant conventions, so each early return below hands back a complete,
    // usable provider.
    FormatProvider provider;
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale =
        icu::Locale::forLanguageTag(icu::StringPiece(culture.data(), int32_t(culture.size())), status);
    if (U_FAILURE(status) || locale.isBogus() || culture.empty()) return provider;
    icu::DecimalFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return provider;
    // Set only once the locale and its symbols have been read, so a non-empty culture means the
    // separators and minus sign came from ICU.
    provider.mCulture = std::string(culture);
    provider.mDecimalSeparator =
        ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    provider.mGroupSeparator = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    provider.mMinusSign = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
    // A failure from here on costs only the percent pattern: the culture's symbols stay and the
    // affixes keep their defaults, "" and "%".
    std::unique_ptr<icu::NumberFormat> percent(icu::NumberFormat::createPercentInstance(locale, status));
    if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(percent.get()); decimal && U_SUCCESS(status)) {
        // One buffer serves both calls; ToUtf8 copies the prefix out before the suffix overwrites
        // it.
        icu::UnicodeString affix;
        provider.mPercentPrefix = ToUtf8(decimal->getPositivePrefix(affix));
        provider.mPercentSuffix = ToUtf8(decimal->getPositiveSuffix(affix));
    }
    return provider;
}

} // namespace Halverd::Localization
