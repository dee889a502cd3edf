// One unit of time as a friendly duration text writes it: the table paths of its singular and plural
// names and the format of one element.
#pragma once
#include <string>
#include <string_view>

namespace Halverd::Localization::Utils {

class LocalizedTimeElement {
public:
    /// "{0}" receives the amount, "{1}" the unit's name.
    static constexpr std::string_view DefaultFormat = "{0} {1}";

    LocalizedTimeElement(std::string single, std::string plural, std::string format)
        : mSingle(std::move(single)), mPlural(std::move(plural)), mFormat(std::move(format)) {}

    /// Table path of the name used for an amount of exactly 1.
    const std::string& Single() const { return mSingle; }
    /// Table path of the name used for every other amount (also negative ones).
    const std::string& Plural() const { return mPlural; }
    const std::string& Format() const { return mFormat; }

private:
    std::string mSingle;
    std::string mPlural;
    std::string mFormat;
};

} // namespace Halverd::Localization::Utils
