// Splits a duration into ordered (unit, amount) pairs for the friendly duration text.
#pragma once
#include "localization/utils/TimeSpanElementPair.h"
#include <chrono>
#include <vector>

namespace Halverd::Localization::Utils {

/// A signed duration; only the provider interprets it.
using TimeSpan = std::chrono::nanoseconds;

class ILocalizedTimeElementProvider {
public:
    virtual ~ILocalizedTimeElementProvider() = default;
    /// The pairs of the duration in the order they are written (normally the largest unit first).
    virtual std::vector<TimeSpanElementPair> GetPairs(TimeSpan timeSpan) const = 0;
};

} // namespace Halverd::Localization::Utils
