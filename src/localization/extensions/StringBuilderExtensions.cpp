// The text-builder shortcuts; they format the plain lookup, unlike Localization::Format, so that with
// no table they still append "NotInitialized".
#include "localization/extensions/StringBuilderExtensions.h"
#include "localization/Localization.h"

namespace Halverd::Localization::Extensions {

// Returns the caller's own string, not a copy, so a chained call goes on appending to the same
// text.
std::string& StringBuilderExtensions::AppendLocalized(std::string& builder, std::string_view path) {
    return builder.append(Localization::Get(path));
}

// The line end is added even when the lookup gives empty text, so each call ends the current line.
std::string& StringBuilderExtensions::AppendLineLocalized(std::string& builder, std::string_view path) {
    return AppendLocalized(builder, path).append(LINE_END);
}

std::string& StringBuilderExtensions::AppendLineLocalized(std::string& builder) {
    return builder.append(LINE_END);
}

// The braces build a temporary vector that lasts until the call returns. This overload and the
// other ones without a provider pass the invariant provider; a caller wanting another must use the
// overload that takes one.
std::string& StringBuilderExtensions::AppendFormatLocalized(std::string& builder, std::string_view path,
                                                            const FormatArg& arg0) {
    return AppendFormatLocalized(builder, FormatProvider::Invariant(), path, {arg0});
}

std::string& StringBuilderExtensions::AppendFormatLocalized(std::string& builder, std::string_view path,
                                                            const FormatArg& arg0, const FormatArg& arg1) {
    return AppendFormatLocalized(builder, FormatProvider::Invariant(), path, {arg0, arg1});
}

std::string& StringBuilderExtensions::AppendFormatLocalized(std::string& builder, std::string_view path,
                                                            const FormatArg& arg0, const FormatArg& arg1,
                                                            const FormatArg& arg2) {
    return AppendFormatLocalized(builder, FormatProvider::Invariant(), path, {arg0, arg1, arg2});
}

std::string& StringBuilderExtensions::AppendFormatLocalized(std::string& builder, std::string_view path,
                                                            const std::vector<FormatArg>& args) {
    return AppendFormatLocalized(builder, FormatProvider::Invariant(), path, args);
}

// The overloads above end here. The looked-up text itself is the format, so a table text "{0} of
// {1}" with the arguments 3 and 5 appends "3 of 5". Formatting finishes in a separate string
// before the builder is touched, so earlier content is never read as part of the format.
std::string& StringBuilderExtensions::AppendFormatLocalized(std::string& builder,
                                                            const FormatProvider& provider,
                                                            std::string_view path,
                                                            const std::vector<FormatArg>& args) {
    return builder.append(CompositeFormat::Format(provider, Localization::Get(path), args));
}

} // namespace Halverd::Localization::Extensions
