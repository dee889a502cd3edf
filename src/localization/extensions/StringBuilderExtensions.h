// Text-builder shortcuts that append localized text to a std::string and return the same string, so
// that calls chain.
#pragma once
#include "localization/CompositeFormat.h"
#include <string>
#include <string_view>
#include <vector>

namespace Halverd::Localization::Extensions {

class StringBuilderExtensions {
public:
    /// Appends Localization::Get(path) ("NotInitialized" with no table).
    static std::string& AppendLocalized(std::string& builder, std::string_view path);
    /// Appends Localization::Get(path) and a line end.
    static std::string& AppendLineLocalized(std::string& builder, std::string_view path);
    /// Appends a line end.
    static std::string& AppendLineLocalized(std::string& builder);
    /// Appends the composite formatting of Localization::Get(path) with the arguments.
    static std::string& AppendFormatLocalized(std::string& builder, std::string_view path,
                                              const FormatArg& arg0);
    static std::string& AppendFormatLocalized(std::string& builder, std::string_view path,
                                              const FormatArg& arg0, const FormatArg& arg1);
    static std::string& AppendFormatLocalized(std::string& builder, std::string_view path,
                                              const FormatArg& arg0, const FormatArg& arg1,
                                              const FormatArg& arg2);
    static std::string& AppendFormatLocalized(std::string& builder, std::string_view path,
                                              const std::vector<FormatArg>& args);
    static std::string& AppendFormatLocalized(std::string& builder, const FormatProvider& provider,
                                              std::string_view path, const std::vector<FormatArg>& args);

    static constexpr std::string_view LINE_END = "\n";
};

} // namespace Halverd::Localization::Extensions
