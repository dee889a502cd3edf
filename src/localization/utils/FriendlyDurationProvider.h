// The game's own split of a duration into hours, minutes and seconds, named by the table paths
// "time_hour"/"time_hours", "time_minute"/"time_minutes" and "time_second"/"time_seconds", each element
// written by one format ("{0} {1}" in most languages, "{0}{1}" in Japanese).
#pragma once
#include "localization/utils/ILocalizedTimeElementProvider.h"

namespace Halverd::Localization::Utils {

class FriendlyDurationProvider final : public ILocalizedTimeElementProvider {
public:
    /// `elementFormat` places the amount ("{0}") and the unit name ("{1}") of every element.
    explicit FriendlyDurationProvider(
        std::string elementFormat = std::string(LocalizedTimeElement::DefaultFormat))
        : mElementFormat(std::move(elementFormat)) {}

    static const LocalizedTimeElement& Hours();
    static const LocalizedTimeElement& Minutes();
    static const LocalizedTimeElement& Seconds();

    /// Whole hours (not capped at a day), minutes and seconds, largest first; the fraction of a second is
    /// dropped. A negative duration gives negative amounts.
    std::vector<TimeSpanElementPair> GetPairs(TimeSpan timeSpan) const override;

private:
    std::string mElementFormat;
};

} // namespace Halverd::Localization::Utils
