// Plural categories through icu::PluralRules, with the rules of the culture last asked for kept.
#include "localization/PluralRules.h"
#include <memory>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>

namespace Halverd::Localization {

namespace {

// Finds the plural keyword ICU gives a number in a culture, and lists the keywords a culture has.
// Both public methods go through RulesFor, which keeps one rule set per thread and replaces it
// when the culture changes, so its pointer holds only until then. A culture without usable rules
// is remembered as null, and both methods then answer "other".
const icu::PluralRules* RulesFor(std::string_view culture) {
    thread_local std::string cachedCulture;
    thread_local std::unique_ptr<icu::PluralRules> cached;
    thread_local bool valid = false;
    // The flag is needed because cachedCulture starts empty: without it a first request for an
    // empty culture would look already cached.
    if (!valid || cachedCulture != culture) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale =
            icu::Locale::forLanguageTag(icu::StringPiece(culture.data(), int32_t(culture.size())), status);
        cached.reset(U_FAILURE(status) || locale.isBogus() ? nullptr
                                                           : icu::PluralRules::forLocale(locale, status));
        if (U_FAILURE(status)) cached.reset();
        cachedCulture = culture;
        valid = true;
    }
    return cached.get();
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace

std::string PluralRules::Category(double amount, std::string_view culture) {
    const icu::PluralRules* rules = RulesFor(culture);
    return rules ? ToUtf8(rules->select(amount)) : std::string("other");
}

std::vector<std::string> PluralRules::Categories(std::string_view culture) {
    std::vector<std::string> out;
    UErrorCode status = U_ZERO_ERROR;
    const icu::PluralRules* rules = RulesFor(culture);
    // The caller owns the enumeration getKeywords returns, hence the unique_ptr.
    std::unique_ptr<icu::StringEnumeration> keywords(rules ? rules->getKeywords(status) : nullptr);
    if (keywords && U_SUCCESS(status))
        while (const icu::UnicodeString* keyword = keywords->snext(status))
            if (U_SUCCESS(status)) out.push_back(ToUtf8(*keyword));
    if (out.empty()) out.emplace_back("other");
    return out;
}

} // namespace Halverd::Localization
