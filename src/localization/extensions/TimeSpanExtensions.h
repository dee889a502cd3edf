// Friendly duration text ("4 minutes 30 seconds") from localized unit names and the amounts a provider
// splits a duration into.
#pragma once
#include "localization/ui/TextTransform.h"
#include "localization/utils/ILocalizedTimeElementProvider.h"
#include <string>
#include <string_view>

namespace Halverd::Localization::Extensions {

class TimeSpanExtensions {
public:
    static constexpr int DefaultElementCount = 3;
    static constexpr std::string_view DefaultDelimiter = " ";

    /// Writes the provider's non-zero elements in order, each as its format with the amount and the unit
    /// name (singular for exactly 1, else plural; the transform applies to the names only), each followed
    /// by the delimiter, stopping after `maxElementCount` elements (at least one); the result is trimmed
    /// of white space at both ends.
    static std::string ToLocalizedFriendlyString(Utils::TimeSpan timeSpan,
                                                 const Utils::ILocalizedTimeElementProvider& provider);
    static std::string ToLocalizedFriendlyString(Utils::TimeSpan timeSpan,
                                                 const Utils::ILocalizedTimeElementProvider& provider,
                                                 std::string_view delimiter);
    static std::string ToLocalizedFriendlyString(Utils::TimeSpan timeSpan,
                                                 const Utils::ILocalizedTimeElementProvider& provider,
                                                 int maxElementCount);
    static std::string ToLocalizedFriendlyString(Utils::TimeSpan timeSpan,
                                                 const Utils::ILocalizedTimeElementProvider& provider,
                                                 UI::TextTransform textTransform);
    static std::string ToLocalizedFriendlyString(Utils::TimeSpan timeSpan,
                                                 const Utils::ILocalizedTimeElementProvider& provider,
                                                 std::string_view delimiter, UI::TextTransform textTransform);
    static std::string ToLocalizedFriendlyString(Utils::TimeSpan timeSpan,
                                                 const Utils::ILocalizedTimeElementProvider& provider,
                                                 int maxElementCount, UI::TextTransform textTransform);
    static std::string ToLocalizedFriendlyString(Utils::TimeSpan timeSpan,
                                                 const Utils::ILocalizedTimeElementProvider& provider,
                                                 std::string_view delimiter, int maxElementCount,
                                                 UI::TextTransform textTransform);
};

} // namespace Halverd::Localization::Extensions
