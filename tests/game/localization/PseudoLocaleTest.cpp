// The pseudo language: made from the English table, every text bracketed, accented and about 40 %
// longer, with placeholders and markup untouched; --lang starts a run in it without storing the choice.
#include "localization/PseudoLocale.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/localization/LocalizationFixture.h"

namespace {

using Halverd::Localization::PseudoLocale;
using Testing::LocalizationTest;

size_t Codepoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

TEST(PseudoLocale, BracketsAccentsAndLengthensButKeepsPlaceholdersAndMarkup) {
    const std::string text = PseudoLocale::Text("Play Again");
    EXPECT_EQ(text.front(), '[');
    EXPECT_EQ(text.back(), ']');
    EXPECT_NE(text.find("á"), std::string::npos);
    EXPECT_EQ(text.find('a'), std::string::npos) << text;
    EXPECT_GE(Codepoints(text), 14u) << text; // 10 letters and a space, then about 40 % more
    const std::string formatted = PseudoLocale::Text("Next life in {0} <color=#FFD23F>now</color>");
    EXPECT_NE(formatted.find("{0}"), std::string::npos) << formatted;
    EXPECT_NE(formatted.find("<color=#FFD23F>"), std::string::npos) << formatted;
    EXPECT_NE(formatted.find("</color>"), std::string::npos) << formatted;
    EXPECT_EQ(PseudoLocale::Text(""), "[]");
}
} // namespace

TEST_F(LocalizationTest, ThePseudoLanguageIsTheEnglishTableMadeLongerAndTheOverrideIsNotStored) {
    WriteLanguage("en", Testing::SMALL_TABLE);
    Halverd::Localization::Localization::SetCultureOverride("pseudo");
    CreateManager({Language("English", "en"), Language("Pseudo", "pseudo")});
    EXPECT_EQ(Localization::CurrentCulture(), "pseudo");
    EXPECT_EQ(Localization::Get("multiball"), PseudoLocale::Text("Multi-ball!"));
    EXPECT_EQ(Localization::Format("points", 5).find("5"), Localization::Get("points").find("{0}"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("lang:culture", "none"), "none");
}
