// One element of a particular duration: a unit and its amount.
#pragma once
#include "localization/utils/LocalizedTimeElement.h"
#include <cstdint>

namespace Halverd::Localization::Utils {

class TimeSpanElementPair {
public:
    TimeSpanElementPair(LocalizedTimeElement name, int32_t value) : mName(std::move(name)), mValue(value) {}

    const LocalizedTimeElement& Name() const { return mName; }
    int32_t Value() const { return mValue; }

private:
    LocalizedTimeElement mName;
    int32_t mValue;
};

} // namespace Halverd::Localization::Utils
