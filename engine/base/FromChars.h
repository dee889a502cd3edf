// std::from_chars for every number type. The browser build's C++ library has only the integer forms, so
// there floating-point text goes through strtod, held to from_chars' grammar (no leading space, plus
// sign or hex) so that both builds accept the same texts.
#pragma once
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace Engine {

template <typename T> std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        const char* digits = first != last && *first == '-' ? first + 1 : first;
        const bool refused =
            digits == last || *digits == '+' || *digits == ' ' || *digits == '\t' || *digits == '\n' ||
            *digits == '-' ||
            (last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
        if (refused) return {first, std::errc::invalid_argument};
        const std::string text(first, last);
        char* end = nullptr;
        errno = 0;
        const long double parsed = std::strtold(text.c_str(), &end);
        if (end == text.c_str()) return {first, std::errc::invalid_argument};
        const char* stop = first + (end - text.c_str());
        if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
        value = static_cast<T>(parsed);
        return {stop, std::errc()};
    } else
#endif
        return std::from_chars(first, last, value);
}

} // namespace Engine
