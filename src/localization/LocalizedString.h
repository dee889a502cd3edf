// A small value naming a localized text: a path, an optional format around the found text and a case
// transform. Code passes it around and turns it into text where it is shown.
#pragma once
#include "localization/ui/TextTransform.h"
#include <string>
#include <string_view>

namespace Halverd::Localization {

class LocalizedString {
public:
    LocalizedString() = default;
    /// A plain text converts into a LocalizedString with that text as its path.
    LocalizedString(std::string path) : mPath(std::move(path)) {}
    LocalizedString(const char* path) : mPath(path ? path : "") {}
    LocalizedString(std::string path, UI::TextTransform transform)
        : mPath(std::move(path)), mTransform(transform) {}
    LocalizedString(std::string format, std::string path, UI::TextTransform transform)
        : mPath(std::move(path)), mFormat(std::move(format)), mTransform(transform) {}

    const std::string& Path() const { return mPath; }
    /// Composite format into which a found text goes as "{0}"; empty for none.
    const std::string& Format() const { return mFormat; }
    UI::TextTransform Transform() const { return mTransform; }

    /// The found text (inside the format when there is one), or the path itself when the table lacks
    /// it or there is no table; the transform applies last, to the path as well.
    std::string Text() const;
    operator std::string() const { return Text(); }

    /// The rule behind Text, shared with the localized text component's fields.
    static std::string Resolve(std::string_view path, std::string_view format, UI::TextTransform transform);

private:
    std::string mPath;
    std::string mFormat;
    UI::TextTransform mTransform = UI::TextTransform::None;
};

} // namespace Halverd::Localization
