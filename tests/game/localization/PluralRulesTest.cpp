// Plural categories per culture from ICU, and the table form a count picks: the plain path stands for
// every category the table does not list.
#include "localization/PluralRules.h"
#include "game/localization/LocalizationFixture.h"

using namespace Halverd::Localization;
using Testing::LocalizationTest;

// Polish shows why the rule needs more than the last digit: 22 is few, but 12 is many because the
// teens are excluded, and the fraction 1.5 falls to other. French counts both 0 and 1.5 as one. A
// culture string that names no language still has to give a category, here other, even for 1.
TEST(PluralRules, EachCultureGivesItsOwnCategories) {
    struct Case {
        const char* culture;
        double amount;
        const char* category;
    };
    const Case cases[] = {
        {"en", 1, "one"},     {"en", 0, "other"}, {"en", 2, "other"},
        {"fr", 0, "one"},     {"fr", 1.5, "one"}, {"fr", 2, "other"},
        {"pt-BR", 0, "one"},  {"pl", 1, "one"},   {"pl", 3, "few"},
        {"pl", 22, "few"},    {"pl", 12, "many"}, {"pl", 25, "many"},
        {"pl", 1.5, "other"}, {"tr", 1, "one"},   {"tr", 2, "other"},
        {"ja", 1, "other"},   {"de", 1, "one"},   {"not a culture!", 1, "other"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PluralRules::Category(c.amount, c.culture), c.category) << c.culture << " " << c.amount;
    // Each Polish category is looked up by itself, so the order of the list is left open; Japanese
    // has to give exactly one entry.
    const auto polish = PluralRules::Categories("pl");
    for (const char* category : {"one", "few", "many", "other"})
        EXPECT_NE(std::find(polish.begin(), polish.end(), category), polish.end()) << category;
    EXPECT_EQ(PluralRules::Categories("ja"), std::vector<std::string>{"other"});
}

TEST_F(LocalizationTest, ACountPicksTheFormOfItsCategoryOrThePlainPath) {
    // The table has no "apples#few", so 3 and 22 take the plain text, while 1 picks "#one" and 5
    // and 0 pick "#many".
    WriteLanguage("pl",
                  R"({"apples": "{0} jabłka", "apples#one": "{0} jabłko", "apples#many": "{0} jabłek"})");
    CreateManager({Language("Polski", "pl")});
    const struct {
        int count;
        const char* text;
    } cases[] = {{1, "1 jabłko"}, {3, "3 jabłka"}, {5, "5 jabłek"}, {22, "22 jabłka"}, {0, "0 jabłek"}};
    for (const auto& c : cases)
        EXPECT_EQ(Localization::FormatPlural("apples", c.count, {c.count}), c.text) << c.count;
    EXPECT_EQ(Localization::PluralPath("pears", 1), "pears") << "a path the table lacks stays as it is";
    EXPECT_EQ(Localization::FormatPlural("pears", 1, {1}), "");
}
