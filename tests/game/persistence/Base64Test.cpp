// Base64 against the RFC 4648 test vectors, malformed texts, and the UTF-8 repair.
#include "persistence/Base64.h"
#include <gtest/gtest.h>

using Corvane::Persistence::Base64;
using Corvane::Persistence::ToValidUtf8;

// Checks the text encoding in both directions and the repair of broken UTF-8. Decoding returns an
// optional, so malformed text gives no value, while the repair always returns a string.
TEST(Base64, RoundTripsTheStandardVectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"{}", "e30="},
        {std::string("\x00\xff\xfe", 3), "AP/+"},
    };
    // The last pair contains a zero byte, so its string is built with an explicit length. Its bits
    // also produce both special characters, / and +.
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
}

TEST(Base64, RefusesMalformedText) {
    // Wrong lengths, padding in the wrong place and foreign characters, spaces and line breaks
    // included, reject the whole text; no decoded part is returned.
    for (const char* text :
         {"e30", "Zg=", "Zg=a", "Z===", "====", "=Zg=", "Zm9v!A==", "Zm 9v", "Zg==Zg==", "e30=\n"})
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
}

TEST(Base64, InvalidUtf8BecomesReplacementCharacters) {
    const std::string R = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"Grüße 世界 😀", "Grüße 世界 😀"},
        {"a\xff"
         "b",
         "a" + R + "b"},
        {"\xc3", R},                         // truncated
        {"\xc0\xaf", R + R},                 // overlong
        {"\xed\xa0\x80", R + R + R},         // surrogate
        {"\xf4\x90\x80\x80", R + R + R + R}, // past U+10FFFF
    };
    // In these cases each rejected byte gets its own replacement, so the two overlong bytes become
    // two characters.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ToValidUtf8(in), out);
}
