// Hours, minutes and seconds of a duration.
#include "localization/utils/FriendlyDurationProvider.h"
#include <algorithm>
#include <limits>

namespace Halverd::Localization::Utils {

// Built on the first call and kept for the life of the process, so callers may hold the reference.
// The names are table paths, not text to show.
const LocalizedTimeElement& FriendlyDurationProvider::Hours() {
    static const LocalizedTimeElement element("time_hour", "time_hours",
                                              std::string(LocalizedTimeElement::DefaultFormat));
    return element;
}

const LocalizedTimeElement& FriendlyDurationProvider::Minutes() {
    static const LocalizedTimeElement element("time_minute", "time_minutes",
                                              std::string(LocalizedTimeElement::DefaultFormat));
    return element;
}

const LocalizedTimeElement& FriendlyDurationProvider::Seconds() {
    static const LocalizedTimeElement element("time_second", "time_seconds",
                                              std::string(LocalizedTimeElement::DefaultFormat));
    return element;
}

// Zero amounts are returned as well, so there are always three pairs; leaving them out is up to
// the caller.
std::vector<TimeSpanElementPair> FriendlyDurationProvider::GetPairs(TimeSpan timeSpan) const {
    // The cast cuts towards zero: 1.9 s gives 1 and -1.9 s gives -1.
    const int64_t totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(timeSpan).count();
    // Amounts are int32: hours beyond that range are held at the limit rather than wrapped.
    int64_t hours = totalSeconds / 3600;
    hours =
        std::clamp<int64_t>(hours, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    // For 3725 s, 3725 / 60 is 62 and 62 % 60 leaves 2 minutes, beside 1 hour and 5 seconds. The
    // remainder keeps the sign, so -3725 s gives -1, -2 and -5.
    const auto minutes = int32_t(totalSeconds / 60 % 60);
    const auto seconds = int32_t(totalSeconds % 60);
    // Takes only the names from the shared unit and puts in this provider's format, leaving the
    // static elements unchanged.
    const auto element = [this](const LocalizedTimeElement& unit) {
        return LocalizedTimeElement(unit.Single(), unit.Plural(), mElementFormat);
    };
    return {TimeSpanElementPair(element(Hours()), int32_t(hours)),
            TimeSpanElementPair(element(Minutes()), minutes),
            TimeSpanElementPair(element(Seconds()), seconds)};
}

} // namespace Halverd::Localization::Utils
