// Turning a localized string into text.
#include "localization/LocalizedString.h"
#include "localization/CompositeFormat.h"
#include "localization/Localization.h"
#include "localization/LocalizationUtils.h"

namespace Halverd::Localization {

std::string LocalizedString::Text() const {
    return Resolve(mPath, mFormat, mTransform);
}

// The format applies to a found text only, while the transform covers the format's own words as
// well: "Score: {0}" around "High" in upper case gives "SCORE: HIGH".
std::string LocalizedString::Resolve(std::string_view path, std::string_view format,
                                     UI::TextTransform transform) {
    std::string text;
    if (Localization::TryGet(path, text)) {
        if (!format.empty()) {
            // Needs a name of its own because the span below points at it while formatting runs.
            const FormatArg found(std::move(text));
            text = CompositeFormat::Format(format, std::span<const FormatArg>(&found, 1));
        }
    } else {
        text = std::string(path);
    }
    LocalizationUtils::ApplyTransform(text, transform);
    return text;
}

} // namespace Halverd::Localization
