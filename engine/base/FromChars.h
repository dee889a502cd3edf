// std::from_chars for every number type. The browser build's C++ library has only the integer forms, so
// there floating-point text goes through strtold, held to from_chars' grammar (no leading space or plus
// sign, no hex prefix; "inf" and "nan" as words) so that both builds accept the same texts.
#pragma once
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace Engine {

/// The browser build's floating-point parse; compiled everywhere so that tests compare it with the library's.
template <typename T>
std::from_chars_result FromCharsByStrtold(const char* first, const char* last, T& value) {
    const bool negative = first != last && *first == '-';
    const char* digits = negative ? first + 1 : first;
    if (digits == last) return {first, std::errc::invalid_argument};
    const char c = *digits;
    const bool startsAsNumber =
        (c >= '0' && c <= '9') || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N';
    if (!startsAsNumber) return {first, std::errc::invalid_argument};
    // from_chars reads no hex prefix: "0x1A" is the number 0 followed by other text.
    if (last - digits > 1 && c == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = negative ? -T(0) : T(0);
        return {digits + 1, std::errc()};
    }
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const long double parsed = std::strtold(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (std::isfinite(parsed)) {
        const long double limit = static_cast<long double>(std::numeric_limits<T>::max());
        const bool tooLarge = parsed > limit || parsed < -limit;
        const bool tooSmall = parsed != 0.0L && static_cast<T>(parsed) == T(0);
        if (errno == ERANGE || tooLarge || tooSmall) return {stop, std::errc::result_out_of_range};
    }
    value = static_cast<T>(parsed);
    return {stop, std::errc()};
}

template <typename T> std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>)
        return FromCharsByStrtold(first, last, value);
    else
#endif
        return std::from_chars(first, last, value);
}

} // namespace Engine
