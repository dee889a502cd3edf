// Composite formatting of localized texts: "{0}", "{1}", ... placeholders with an optional alignment
// ("{0,6}", "{0,-6}") and format code ("{0:N2}", "{0:D3}", "{0:0.0}"), "{{" and "}}" for
// braces, numbers written by the conventions of a format provider.
#pragma once
#include "localization/FormatProvider.h"
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Halverd::Localization {

/// One value substituted into a composite format; made implicitly from numbers, bools and texts.
class FormatArg {
public:
    using Value = std::variant<std::string, bool, int64_t, uint64_t, double>;

    FormatArg(bool value) : mValue(value) {}
    FormatArg(char value) : mValue(std::string(1, value)) {}
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T value) : mValue(int64_t(value)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value) : mValue(uint64_t(value)) {}
    FormatArg(double value) : mValue(value) {}
    FormatArg(float value) : mValue(double(value)) {}
    FormatArg(const char* value) : mValue(std::string(value ? value : "")) {}
    FormatArg(std::string_view value) : mValue(std::string(value)) {}
    FormatArg(std::string value) : mValue(std::move(value)) {}

    const Value& value() const { return mValue; }

private:
    Value mValue;
};

class CompositeFormat {
public:
    /// Substitutes the arguments into the format. A malformed item (an unclosed brace, an index without
    /// an argument, a format code the value's kind does not know) logs an error naming the format and
    /// is written as it stands in the format, or as the value with no format code, so nothing is lost.
    static std::string Format(const FormatProvider& provider, std::string_view format,
                              std::span<const FormatArg> args);
    /// As above with the invariant conventions.
    static std::string Format(std::string_view format, std::span<const FormatArg> args);
};

} // namespace Halverd::Localization
