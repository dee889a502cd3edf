// Friendly duration text; every overload ends in the full form.
#include "localization/extensions/TimeSpanExtensions.h"
#include "localization/CompositeFormat.h"
#include "localization/Localization.h"
#include <algorithm>

namespace Halverd::Localization::Extensions {

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed. The
// bytes of a multi-byte UTF-8 character are all 0x80 or above and never match, so trimming cannot
// cut a character in half.
bool IsWhiteSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Moves two bounds inwards and copies once. For text that is all white space, begin reaches end,
// the second loop does not run and the result is empty.
std::string Trim(std::string text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsWhiteSpace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && IsWhiteSpace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

using Utils::ILocalizedTimeElementProvider;
using Utils::TimeSpan;

// The shorter overloads only fill in defaults and pass on to the full form, so a change of
// behaviour belongs there.
std::string TimeSpanExtensions::ToLocalizedFriendlyString(TimeSpan timeSpan,
                                                          const ILocalizedTimeElementProvider& provider) {
    return ToLocalizedFriendlyString(timeSpan, provider, DefaultDelimiter, DefaultElementCount,
                                     UI::TextTransform::None);
}

std::string TimeSpanExtensions::ToLocalizedFriendlyString(TimeSpan timeSpan,
                                                          const ILocalizedTimeElementProvider& provider,
                                                          std::string_view delimiter) {
    return ToLocalizedFriendlyString(timeSpan, provider, delimiter, DefaultElementCount,
                                     UI::TextTransform::None);
}

// TextTransform is a scoped enum and does not convert to int, so a call with a count and a call
// with a transform cannot be mistaken for each other.
std::string TimeSpanExtensions::ToLocalizedFriendlyString(TimeSpan timeSpan,
                                                          const ILocalizedTimeElementProvider& provider,
                                                          int maxElementCount) {
    return ToLocalizedFriendlyString(timeSpan, provider, DefaultDelimiter, maxElementCount,
                                     UI::TextTransform::None);
}

std::string TimeSpanExtensions::ToLocalizedFriendlyString(TimeSpan timeSpan,
                                                          const ILocalizedTimeElementProvider& provider,
                                                          UI::TextTransform textTransform) {
    return ToLocalizedFriendlyString(timeSpan, provider, DefaultDelimiter, DefaultElementCount,
                                     textTransform);
}

std::string TimeSpanExtensions::ToLocalizedFriendlyString(TimeSpan timeSpan,
                                                          const ILocalizedTimeElementProvider& provider,
                                                          std::string_view delimiter,
                                                          UI::TextTransform textTransform) {
    return ToLocalizedFriendlyString(timeSpan, provider, delimiter, DefaultElementCount, textTransform);
}

std::string TimeSpanExtensions::ToLocalizedFriendlyString(TimeSpan timeSpan,
                                                          const ILocalizedTimeElementProvider& provider,
                                                          int maxElementCount,
                                                          UI::TextTransform textTransform) {
    return ToLocalizedFriendlyString(timeSpan, provider, DefaultDelimiter, maxElementCount, textTransform);
}

// With pairs of 1 hour, 2 minutes and 5 seconds, the format "{0} {1}", a space as delimiter and a
// limit of 2, the loop builds "1 hour 2 minutes " from English names, stops, and the trim drops
// the last space.
std::string TimeSpanExtensions::ToLocalizedFriendlyString(TimeSpan timeSpan,
                                                          const ILocalizedTimeElementProvider& provider,
                                                          std::string_view delimiter, int maxElementCount,
                                                          UI::TextTransform textTransform) {
    // A limit of 0 or less counts as 1, so a non-zero amount is still shown.
    maxElementCount = std::max(maxElementCount, 1);
    std::string text;
    int count = 0;
    // The loop keeps the returned vector alive until it ends, so the references to the pair and
    // its unit stay valid in the body.
    for (const auto& pair : provider.GetPairs(timeSpan)) {
        // Zeros are skipped before they are counted: 1 hour, 0 minutes, 5 seconds with a limit of
        // 2 still shows the seconds. When every amount is zero the result is empty.
        if (pair.Value() == 0) continue;
        const auto& unit = pair.Name();
        // The plural name in the form the culture gives this amount ("minuty" for 3, "minut" for 5 in
        // Polish) where the table has one.
        std::string name = Localization::Get(
            pair.Value() == 1 ? unit.Single() : Localization::PluralPath(unit.Plural(), pair.Value()),
            textTransform);
        // The order is fixed by the element formats: "{0}" is the amount and "{1}" the name.
        const FormatArg args[] = {pair.Value(), std::move(name)};
        text += CompositeFormat::Format(unit.Format(), args);
        text += delimiter;
        if (++count >= maxElementCount) break;
    }
    // The delimiter follows the last element too; this removes it only where it is white space.
    return Trim(std::move(text));
}

} // namespace Halverd::Localization::Extensions
