// Composite formatting: placeholders, alignment, numeric format codes, cultures and malformed formats.
#include "localization/CompositeFormat.h"
#include "engine/base/Log.h"
#include <gtest/gtest.h>
#include <vector>

using namespace Halverd::Localization;

namespace {
struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* culture; ///< empty: invariant
    const char* expected;
};

// Format codes are applied with the provider of the case: an empty culture string selects the
// invariant one, anything else is looked up by name.
std::string FormatCase(const Case& c) {
    FormatProvider provider =
        *c.culture ? FormatProvider::ForCulture(c.culture) : FormatProvider::Invariant();
    return CompositeFormat::Format(provider, c.format, c.args);
}
} // namespace

TEST(CompositeFormat, WritesEachPlaceholderBySpecificationAndCulture) {
    // Some rows pin down edge cases. A positive width pads on the left and a negative one on the
    // right, so 42 in five columns gives "   42" or "42   ". D3 counts digits without the sign, so
    // -7 becomes -007. 2.25 lies exactly between 2.2 and 2.3, and F1 must give 2.2.
    const Case cases[] = {
        {"{0} scores!", {"Left side"}, "", "Left side scores!"},
        {"{1} before {0}, {0} again", {"a", 2}, "", "2 before a, a again"},
        {"{{0}} is literal, {0} is not", {7}, "", "{0} is literal, 7 is not"},
        {"[{0,5}] [{0,-5}]", {42}, "", "[   42] [42   ]"},
        {"{0:D3} {1:D3}", {7, -7}, "", "007 -007"},
        {"{0:X} {0:x4}", {255}, "", "FF 00ff"},
        {"{0:N} {0:N0}", {1234567.891}, "", "1,234,567.89 1,234,568"},
        {"{0:N}", {1234567.891}, "de", "1.234.567,89"},
        {"{0:F1} {1:F}", {2.25f, 3}, "", "2.2 3.00"},
        {"{0:F3}", {-0.5}, "de", "-0,500"},
        {"{0:P1}", {0.125}, "", "12.5%"},
        {"{0:P0}", {0.5}, "de", "50\u00a0%"},
        {"{0:E2}", {12345.0}, "", "1.23E+004"},
        {"{0}", {0.1}, "de", "0,1"},
        {"{0} {1}", {true, 'x'}, "", "True x"},
        {"{0:0.00} {0:#,##0.#} {1:000}", {1234.5, 5}, "", "1234.50 1,234.5 005"},
        {"{0:0.##}", {2.0}, "de", "2"},
        {"{0:0%}", {0.25}, "", "25%"},
        {"{0:N2}", {"text ignores format codes"}, "", "text ignores format codes"},
        {"{0}", {uint64_t(18446744073709551615ull)}, "", "18446744073709551615"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCase(c), c.expected) << c.format << " (" << c.culture << ")";
}

TEST(CompositeFormat, AMalformedFormatLogsOnceAndKeepsTheTextItCouldNotUse) {
    struct Bad {
        const char* format;
        const char* expected;
    };
    // Each case is formatted with the single argument "a", so only index 0 can be filled. A faulty
    // item stays in the output as written, while valid items around it are still replaced.
    const Bad cases[] = {
        {"{1} and {0}", "{1} and a"},       // index without an argument
        {"open {0", "open {0"},             // unclosed item
        {"lone } and {0}", "lone } and a"}, // closing brace without an opening one
        {"{x} {0}", "{x} a"},               // no index
        {"{0,abc}", "{0,abc}"},             // alignment that is not a number
        {"{2} {1}", "{2} {1}"},             // two faults: only one error line
    };
    for (const Bad& c : cases) {
        // A new capture for each case keeps the count of one from including errors of earlier
        // formats.
        Engine::LogCapture log;
        std::vector<FormatArg> args = {"a"};
        EXPECT_EQ(CompositeFormat::Format(c.format, args), c.expected) << c.format;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, c.format), 1) << c.format;
    }
    // A format code the value's kind does not take writes the value plainly.
    Engine::LogCapture log;
    // D takes whole numbers only, so 2.5 is written without the code and the error quotes "D4".
    std::vector<FormatArg> real = {2.5};
    EXPECT_EQ(CompositeFormat::Format("{0:D4}", real), "2.5");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "\"D4\""), 1);
    // F12 is accepted and gives twelve decimals, while F100 is refused, so the same value appears
    // plainly as 12 and one error is logged.
    std::vector<FormatArg> whole = {12};
    EXPECT_EQ(CompositeFormat::Format("{0:F12} {0:F100}", whole), "12.000000000000 12");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "\"F100\""), 1);
}
