// Composite formatting: the item parser, standard numeric format codes (D, N, F, P, E, G, R, X) and a
// small custom numeric pattern ("0.00", "#,##0", "0%"). Digits come from fmt; separators and signs are
// swapped in from the format provider afterwards.
#include "localization/CompositeFormat.h"
#include "engine/base/Log.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>
#include <optional>

namespace Halverd::Localization {

namespace {

// One parsed placeholder. A positive alignment pads on the left, a negative one on the right, and
// zero not at all. `spec` is a view into the format text and must not outlive it; empty means
// default formatting.
struct Item {
    size_t index = 0;
    int alignment = 0;
    std::string_view spec;
};

/// Reads "index[,alignment][:spec]" (the text between the braces).
std::optional<Item> ParseItem(std::string_view text, std::string& reason) {
    Item item;
    // The cursor for the whole parse: each step moves it past what it has read, so "0,-8:N2"
    // yields index 0, alignment -8 and spec "N2".
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    skipSpaces();
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
        reason = "an item has no argument index";
        return std::nullopt;
    }
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        item.index = item.index * 10 + size_t(text[i] - '0');
        // Checked after every digit, so the value never gets past 10000009 and cannot overflow
        // however long the digits run.
        if (item.index > 1000000) {
            reason = "an argument index is too large";
            return std::nullopt;
        }
        ++i;
    }
    skipSpaces();
    if (i < text.size() && text[i] == ',') {
        ++i;
        skipSpaces();
        bool negative = i < text.size() && text[i] == '-';
        if (negative) ++i;
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
            reason = "an alignment is not a number";
            return std::nullopt;
        }
        int width = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            width = width * 10 + (text[i] - '0');
            // The same guard for the width, which also bounds how much padding one item can ask
            // for.
            if (width > 10000) {
                reason = "an alignment is too wide";
                return std::nullopt;
            }
            ++i;
        }
        item.alignment = negative ? -width : width;
        skipSpaces();
    }
    if (i < text.size() && text[i] == ':') {
        // Everything after the first colon belongs to the format code, spaces and further colons
        // included, so the cursor jumps to the end.
        item.spec = text.substr(i + 1);
        i = text.size();
    }
    // Anything still unread makes the item invalid, such as the "x" in "0 x".
    if (i != text.size()) {
        reason = "an item has unexpected characters";
        return std::nullopt;
    }
    return item;
}

/// Puts the provider's separators into digits written with "." and an optional leading "-"; groups the
/// integer part by threes when asked.
std::string Localize(std::string_view invariant, bool group, const FormatProvider& provider) {
    std::string out;
    bool negative = !invariant.empty() && invariant.front() == '-';
    if (negative) invariant.remove_prefix(1);
    size_t point = invariant.find('.');
    // Without a point, `point` is npos and the whole text counts as the integer part. An exponent,
    // as in "1e+20", is copied through unchanged, so such text must not be grouped.
    std::string_view integer = invariant.substr(0, point);
    if (negative) out += provider.MinusSign();
    for (size_t i = 0; i < integer.size(); ++i) {
        // A separator goes before a digit when the digits left, itself included, are a multiple of
        // three: "1234567" gets one at i = 1 and i = 4. The i > 0 test keeps "123456" from
        // starting with one.
        if (group && i > 0 && (integer.size() - i) % 3 == 0) out += provider.GroupSeparator();
        out += integer[i];
    }
    if (point != std::string_view::npos) {
        out += provider.DecimalSeparator();
        out += invariant.substr(point + 1);
    }
    return out;
}

std::string NonFinite(double value, const FormatProvider& provider) {
    // NaN is tested first because it compares false with everything and would otherwise come out
    // as "Infinity".
    if (std::isnan(value)) return "NaN";
    return value < 0 ? provider.MinusSign() + "Infinity" : "Infinity";
}

/// "1.5e+03" → "1.500000E+003": the exponent with a sign and at least three digits.
std::string Scientific(double value, int decimals, bool upper, const FormatProvider& provider) {
    std::string digits = fmt::format("{:.{}e}", value, decimals);
    // The value must be finite, or there would be no exponent to find; FormatReal() sorts out the
    // others beforehand.
    size_t e = digits.find('e');
    std::string mantissa = digits.substr(0, e);
    char sign = digits[e + 1];
    std::string exponent = digits.substr(e + 2);
    while (exponent.size() < 3)
        exponent.insert(exponent.begin(), '0');
    return Localize(mantissa, false, provider) + (upper ? "E" : "e") + sign + exponent;
}

/// A custom numeric pattern: literal text around one run of '0', '#', ',' and '.'; '0' forces a digit,
/// '#' allows one, ',' between integer digits asks for groups, '%' anywhere scales by 100.
std::string CustomPattern(double value, std::string_view pattern, const FormatProvider& provider) {
    size_t begin = pattern.find_first_of("0#");
    // With no digit placeholder the pattern is plain text and the number does not appear.
    if (begin == std::string_view::npos) return std::string(pattern);
    // Only the first run is a number; placeholders after it are part of the suffix and are copied
    // literally.
    size_t end = pattern.find_first_not_of("0#,.", begin);
    if (end == std::string_view::npos) end = pattern.size();
    std::string_view number = pattern.substr(begin, end - begin);
    std::string_view prefix = pattern.substr(0, begin), suffix = pattern.substr(end);
    bool percent = prefix.find('%') != std::string_view::npos || suffix.find('%') != std::string_view::npos;
    // The percent sign itself stays in the prefix or suffix, so 0.25 with "0%" becomes 25 and then
    // "25%".
    if (percent) value *= 100.0;

    size_t point = number.find('.');
    std::string_view integerPart = number.substr(0, point);
    std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view{} : number.substr(point + 1);
    int integerMin = 0, fractionMin = 0, fractionMax = 0;
    for (char c : integerPart)
        integerMin += c == '0';
    // Each '0' raises the minimum to its own position, so "0.0#" needs one decimal and allows two,
    // while "0.#0" needs both.
    for (char c : fractionPart) {
        if (c == '0')
            fractionMin = ++fractionMax;
        else if (c == '#')
            ++fractionMax;
    }
    bool group = integerPart.find(',') != std::string_view::npos;

    // Formatted without its sign, which is put back only after the zero padding; otherwise the
    // padding would land in front of the minus.
    std::string digits = fmt::format("{:.{}f}", std::fabs(value), fractionMax);
    // Optional decimals are dropped from the end down to the required count.
    if (fractionMax > fractionMin) {
        // For 1.5 with "0.0##" the digits "1.500" are cut at index 3 to "1.5". For 2 with "0.##",
        // "2.00" is cut to "2." and the bare point is removed next.
        size_t keep = digits.find('.') + 1 + size_t(fractionMin);
        size_t last = digits.find_last_not_of('0');
        digits.erase(std::max(keep, last + 1));
        if (digits.back() == '.') digits.pop_back();
    }
    size_t intLength = digits.find('.');
    if (intLength == std::string::npos) intLength = digits.size();
    // A pattern without a '0' before the point drops a lone leading zero: 0.5 with "#.##" gives
    // ".5", and zero with "#" gives empty text.
    if (intLength == 1 && digits[0] == '0' && integerMin == 0) digits.erase(0, 1), intLength = 0;
    // For 7 with "000", two zeros are added to make "007".
    if (int(intLength) < integerMin) digits.insert(0, size_t(integerMin) - intLength, '0');
    // Judged on the rounded digits, so -0.001 with "0.00" gives "0.00" without a minus.
    bool isZero = digits.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !isZero) digits.insert(digits.begin(), '-');

    // Grouping comes after padding, so added zeros are grouped as well: 12 with "0,000" becomes
    // "0012" and then "0,012" with a comma as separator.
    return std::string(prefix) + Localize(digits, group, provider) + std::string(suffix);
}

// A format code split into letter and precision. The precision stays empty when none was written,
// so each code can choose its own default.
struct Standard {
    char letter = 0;
    std::optional<int> precision;
};

/// "N2" → {'N', 2}; null when the format code is not one letter and digits (a custom pattern). A
/// precision above 99 comes back with no letter, which no kind of value accepts.
std::optional<Standard> ParseStandard(std::string_view spec) {
    if (spec.empty() || !std::isalpha(static_cast<unsigned char>(spec[0]))) return std::nullopt;
    Standard s{spec[0], std::nullopt};
    if (spec.size() > 1) {
        int p = 0;
        for (char c : spec.substr(1)) {
            // A letter followed by anything but digits is left to the custom pattern.
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            // Capped at 1000, which stops overflow on long digit runs and still exceeds the limit
            // of 99 below.
            p = std::min(p * 10 + (c - '0'), 1000);
        }
        s.precision = p;
        if (p > 99) s.letter = 0;
    }
    return s;
}

// Scales by 100 and groups, so 0.256 with two decimals gives "25.60" between the provider's prefix
// and suffix; a minus sign comes after the prefix.
std::string Percent(double value, int decimals, const FormatProvider& provider) {
    return provider.PercentPrefix() +
           Localize(fmt::format("{:.{}f}", value * 100.0, decimals), true, provider) +
           provider.PercentSuffix();
}

/// Formats a real number; null when the format code does not apply to real numbers.
std::optional<std::string> FormatReal(double value, std::string_view spec, const FormatProvider& provider) {
    if (!std::isfinite(value)) return NonFinite(value, provider);
    if (spec.empty()) return Localize(fmt::format("{}", value), false, provider);
    auto standard = ParseStandard(spec);
    if (!standard) return CustomPattern(value, spec, provider);
    // -1 marks a missing precision, which keeps "F" (two decimals) apart from "F0" (none).
    int p = standard->precision.value_or(-1);
    switch (standard->letter) {
    case 'F':
    case 'f':
        return Localize(fmt::format("{:.{}f}", value, p < 0 ? 2 : p), false, provider);
    case 'N':
    case 'n':
        return Localize(fmt::format("{:.{}f}", value, p < 0 ? 2 : p), true, provider);
    case 'P':
    case 'p':
        return Percent(value, p < 0 ? 2 : p, provider);
    case 'E':
    case 'e':
        return Scientific(value, p < 0 ? 6 : p, standard->letter == 'E', provider);
    case 'G':
    case 'g':
    case 'R':
    case 'r': {
        // R ignores its precision, and G without a positive one does the same: both write the
        // shortest digits that read back as the same value.
        if (p <= 0 || standard->letter == 'R' || standard->letter == 'r')
            return Localize(fmt::format("{}", value), false, provider);
        std::string digits = fmt::format("{:.{}g}", value, p);
        size_t e = digits.find('e');
        if (e == std::string::npos) return Localize(digits, false, provider);
        // Only the mantissa is localized and the exponent letter follows the case of the code:
        // 1234567 with "G3" gives "1.23E+06" with a point as separator.
        return Localize(digits.substr(0, e), false, provider) + (standard->letter == 'G' ? "E" : "e") +
               digits.substr(e + 1);
    }
    default:
        // D, X and the empty letter of an excessive precision end here; the null makes Format()
        // report the code.
        return std::nullopt;
    }
}

/// Formats a whole number; null when the format code does not apply to whole numbers.
template <typename T>
std::optional<std::string> FormatInteger(T value, std::string_view spec, const FormatProvider& provider) {
    if (spec.empty()) return Localize(fmt::format("{}", value), false, provider);
    auto standard = ParseStandard(spec);
    if (!standard) return CustomPattern(double(value), spec, provider);
    int p = standard->precision.value_or(0);
    switch (standard->letter) {
    case 'D':
    case 'd': {
        bool negative = false;
        if constexpr (std::is_signed_v<T>) negative = value < 0;
        // Negating in unsigned arithmetic also works for the most negative value, whose magnitude
        // does not fit the signed type.
        uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
        // The sign is added outside the padding, so -42 with "D5" gives "-00042", five digits plus
        // the sign.
        return Localize((negative ? "-" : "") + fmt::format("{:0{}}", magnitude, p), false, provider);
    }
    case 'X':
    case 'x': {
        uint64_t bits = uint64_t(value);
        // Padded with zeros to the precision, so 255 with "X4" gives "00FF"; the provider has no
        // part in it.
        return standard->letter == 'X' ? fmt::format("{:0{}X}", bits, p) : fmt::format("{:0{}x}", bits, p);
    }
    case 'G':
    case 'g':
        if (p == 0) return Localize(fmt::format("{}", value), false, provider);
        return FormatReal(double(value), spec, provider);
    case 'R':
    case 'r':
        // R applies to real numbers only.
        return std::nullopt;
    default:
        // F, N, P and E share the code for real numbers, which also turns unknown letters into
        // null.
        return FormatReal(double(value), spec, provider);
    }
}

/// The value written by its format code, or null (with `reason` set) when the format code is unknown.
std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view spec,
                                       const FormatProvider& provider) {
    return std::visit(
        [&](const auto& v) -> std::optional<std::string> {
            using V = std::decay_t<decltype(v)>;
            // Text and booleans ignore the format code and so never yield null. The last branch
            // takes every remaining type as a whole number, so a new kind of argument that is not
            // one needs its own branch.
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return std::string(v ? "True" : "False");
            else if constexpr (std::is_same_v<V, double>)
                return FormatReal(v, spec, provider);
            else
                return FormatInteger(v, spec, provider);
        },
        arg.value());
}

void ReportBadFormat(std::string_view format, std::string_view reason) {
    Engine::Log::Error(fmt::format("[Localization] Bad composite format \"{}\": {}.", format, reason));
}

} // namespace

std::string CompositeFormat::Format(std::string_view format, std::span<const FormatArg> args) {
    return Format(FormatProvider::Invariant(), format, args);
}

// Copies literal text and replaces items in one pass from left to right. Bad input does not stop
// it: a malformed item is written out as it stands and an unsuitable format code falls back to
// default formatting. With a comma and a point as separators, 1234.5 in "{0,10:N2}" becomes
// "1,234.50" with two spaces before it.
std::string CompositeFormat::Format(const FormatProvider& provider, std::string_view format,
                                    std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    // Only the first problem of a call is logged, so one broken text does not produce a line per
    // item.
    bool reported = false;
    auto bad = [&](std::string_view reason) {
        if (!reported) ReportBadFormat(format, reason);
        reported = true;
    };
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            // A doubled brace stands for a single one; a lone one is reported but still written.
            if (i + 1 < format.size() && format[i + 1] == '}')
                ++i;
            else
                bad("a closing brace has no opening brace");
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first closing brace ends the item, so a format code cannot contain one.
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            bad("an opening brace is not closed");
            out.append(format.substr(i));
            break;
        }
        std::string_view whole = format.substr(i, close - i + 1);
        std::string reason;
        auto item = ParseItem(format.substr(i + 1, close - i - 1), reason);
        // Checked before `args` is indexed; dropping the item sends it down the same path as a
        // parse error.
        if (item && item->index >= args.size()) {
            reason = fmt::format("the index {} has no argument ({} given)", item->index, args.size());
            item.reset();
        }
        // Moved only after `whole` and the item text were cut out with the old position; the loop
        // then goes on behind the brace for good and bad items alike.
        i = close;
        if (!item) {
            bad(reason);
            out.append(whole);
            continue;
        }
        std::optional<std::string> text = FormatValue(args[item->index], item->spec, provider);
        if (!text) {
            bad(fmt::format("the format code \"{}\" does not apply to argument {}", item->spec, item->index));
            // An empty format code suits every kind of argument, so `text` holds a value from here
            // on.
            text = FormatValue(args[item->index], {}, provider);
        }
        // The width is a minimum: 7 becomes four spaces and "7" at 5, "7" and four spaces at -5,
        // and longer text is not cut.
        if (item->alignment > 0)
            out += fmt::format("{:>{}}", *text, item->alignment);
        else if (item->alignment < 0)
            out += fmt::format("{:<{}}", *text, -item->alignment);
        else
            out += *text;
    }
    return out;
}

} // namespace Halverd::Localization
