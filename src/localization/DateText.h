// Dates as a culture writes them in short form ("12/24/26" in English, "24.12.26" in German), read
// from ICU.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Halverd::Localization {

class DateText {
public:
    /// The UTC calendar day of the moment in the culture's short date form; empty when ICU cannot
    /// format it.
    static std::string Short(int64_t unixSeconds, std::string_view culture);
};

} // namespace Halverd::Localization
