// Number conventions of a culture (decimal and group separators, minus and percent signs) for
// composite formatting; read from ICU once per culture.
#pragma once
#include <string>
#include <string_view>

namespace Halverd::Localization {

class FormatProvider {
public:
    /// Culture-independent conventions: "." decimals, "," groups, "-" minus, "%" right after the number.
    static const FormatProvider& Invariant();
    /// The conventions of a culture code ("de", "en-US"); the invariant ones for a code ICU cannot read.
    static FormatProvider ForCulture(std::string_view culture);

    /// Empty for the invariant conventions.
    const std::string& Culture() const { return mCulture; }
    const std::string& DecimalSeparator() const { return mDecimalSeparator; }
    const std::string& GroupSeparator() const { return mGroupSeparator; }
    const std::string& MinusSign() const { return mMinusSign; }
    /// Written before and after the number of a percentage ("" and "%" in English, "" and " %" in German).
    const std::string& PercentPrefix() const { return mPercentPrefix; }
    const std::string& PercentSuffix() const { return mPercentSuffix; }

private:
    std::string mCulture;
    std::string mDecimalSeparator = ".";
    std::string mGroupSeparator = ",";
    std::string mMinusSign = "-";
    std::string mPercentPrefix;
    std::string mPercentSuffix = "%";
};

} // namespace Halverd::Localization
