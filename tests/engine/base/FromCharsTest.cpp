// The browser build's floating-point parse accepts and refuses the same texts as the library's
// from_chars, and stops at the same character: command-line seconds, input scripts, remote values and
// rich-text sizes read alike in both builds.
#include "engine/base/FromChars.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

template <typename T> void ExpectSameAsLibrary(const std::string& text) {
    T ours{};
    T theirs{};
    const auto a = Engine::FromCharsByStrtold(text.data(), text.data() + text.size(), ours);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << "'" << text << "'";
    if (b.ec == std::errc::invalid_argument) return;
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "'";
    if (b.ec != std::errc()) return;
    if (std::isnan(theirs))
        EXPECT_TRUE(std::isnan(ours)) << "'" << text << "'";
    else
        EXPECT_EQ(ours, theirs) << "'" << text << "'";
}

} // namespace

TEST(FromChars, TheBrowserParseMatchesTheLibraryOnEveryShapeOfText) {
    const char* texts[] = {"0",     "2.5",    "-3.25", ".5",  "5.",    "1e3", "1.5e-2", "-0",
                           "12abc", "3.0 ",   " 1",    "+1",  "",      "-",   ".",      "abc",
                           "0x1A",  "-0x1",   "inf",   "nan", "-inf",  "1e",  "1e+",    "2.5e",
                           "1e400", "-1e400", "0.1.2", "7,5", "1e-400"};
    for (const char* text : texts) {
        ExpectSameAsLibrary<double>(text);
        ExpectSameAsLibrary<float>(text);
    }
    ExpectSameAsLibrary<float>("1e39"); // beyond float, within double
}

TEST(FromChars, IntegersGoToTheLibrary) {
    int value = 0;
    const std::string text = "42x";
    const auto r = Engine::FromChars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(value, 42);
    EXPECT_EQ(r.ptr, text.data() + 2);
}
