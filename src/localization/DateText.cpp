/*
 * Builds a fresh ICU formatter on each call and pins it to UTC, so the time zone of the machine
 * cannot shift the calendar day.
 */
#include "localization/DateText.h"
#include <memory>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace Halverd::Localization {

std::string DateText::Short(int64_t unixSeconds, std::string_view culture) {
    const icu::Locale locale = icu::Locale::createCanonical(std::string(culture).c_str());
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    if (!format) return {};
    format->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    icu::UnicodeString text;
    // UDate is a double of milliseconds; casting before multiplying avoids integer overflow, so
    // 86400 becomes 86400000.0.
    format->format(static_cast<UDate>(unixSeconds) * 1000.0, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace Halverd::Localization
