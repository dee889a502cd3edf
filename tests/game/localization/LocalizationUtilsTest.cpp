// Case transforms by culture, the title-case rule and case-folded keys.
#include "localization/LocalizationUtils.h"
#include "game/localization/LocalizationFixture.h"

using namespace Halverd::Localization;
using Halverd::Localization::UI::TextTransform;

// Checks case changes made by culture: first static calls that name the culture beside the text,
// then key folding, which takes none, and last the calls that leave the culture out. Those last
// ones need a manager with a language loaded, since the culture comes from there, while the others
// work on plain strings alone. The rows of this table compare whole strings, so spacing, hyphens
// and digits must come through unchanged too.
TEST(LocalizationUtils, TitleCaseCapitalisesWordsButKeepsWordsWrittenWhollyInCapitals) {
    struct Case {
        const char* text;
        const char* culture;
        const char* expected;
    };
    const Case cases[] = {
        {"hello world", "en-US", "Hello World"},
        {"hELLO wORLD", "en-US", "Hello World"}, // mixed case is lowered
        {"NASA launch", "en-US", "NASA Launch"}, // an all-capitals word stays
        {"the UFO and I", "en-US", "The UFO And I"},
        {"well-known  rock'n'roll, 3rd try", "en-US", "Well-Known  Rock'n'roll, 3rd Try"},
        {"größe ÜBER alles", "de", "Größe ÜBER Alles"},
        {"ijsland en ijmuiden", "nl", "IJsland En IJmuiden"}, // Dutch "ij" at a word start
        {"ijsland", "en-US", "Ijsland"},
        {"istanbul izmir", "tr", "İstanbul İzmir"}, // Turkish dotted capital I
        {"istanbul", "en-US", "Istanbul"},
        {"", "en-US", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizationUtils::ToTitleCase(c.text, c.culture), c.expected)
            << c.text << " (" << c.culture << ")";
}

TEST(LocalizationUtils, UpperAndLowerCaseFollowTheCulture) {
    EXPECT_EQ(LocalizationUtils::ApplyTransform("title", TextTransform::UpperCase, "tr"), "TİTLE");
    EXPECT_EQ(LocalizationUtils::ApplyTransform("TITLE", TextTransform::LowerCase, "tr"), "tıtle");
    EXPECT_EQ(LocalizationUtils::ApplyTransform("title", TextTransform::UpperCase, "en"), "TITLE");
    // Upper case can lengthen the text: ß becomes two letters, so the 6 letters of Straße turn
    // into 7.
    EXPECT_EQ(LocalizationUtils::ApplyTransform("Straße", TextTransform::UpperCase, "de"), "STRASSE");
    EXPECT_EQ(LocalizationUtils::ApplyTransform("KEEP me", TextTransform::None, "de"), "KEEP me");
}

TEST(LocalizationUtils, FoldedKeysMatchAcrossCaseAndSharpS) {
    EXPECT_EQ(LocalizationUtils::FoldCase("Level_Name_Pinball"), "level_name_pinball");
    // Both sides are folded, because the rule is that the two spellings meet at one key, whatever
    // that key looks like.
    EXPECT_EQ(LocalizationUtils::FoldCase("GRÖSSE"), LocalizationUtils::FoldCase("größe"));
}

class CurrentCultureTransforms : public Testing::LocalizationTest {};

TEST_F(CurrentCultureTransforms, TransformsUseTheCurrentLanguage) {
    WriteLanguage("tr", R"({"city": "istanbul"})");
    CreateManager({Language("Türkçe", "tr")});
    EXPECT_EQ(Localization::Get("city", TextTransform::UpperCase), "İSTANBUL");
    EXPECT_EQ(Localization::Get("city", TextTransform::TitleCase), "İstanbul");
    std::string text = "izmir";
    // This overload changes the string in place and takes no culture, so the Turkish manager
    // created above must supply it.
    LocalizationUtils::ApplyTransform(text, TextTransform::UpperCase);
    EXPECT_EQ(text, "İZMİR");
}
