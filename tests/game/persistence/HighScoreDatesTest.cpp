// The days beside the high-score tables follow the entries' places, and read in each culture's form.
#include "persistence/HighScoreDates.h"
#include "engine/platform/PlayerPrefs.h"
#include "localization/DateText.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using Corvane::Persistence::HighScoreDates;

namespace {

// High-score days are recorded by place and read back through the stored preferences text,
// including text that is damaged or formatted differently. A separate test checks how a date is
// written in two cultures.
class HighScoreDatesTest : public Testing::EngineTest {
protected:
    Testing::TempPrefs prefs;
};

TEST_F(HighScoreDatesTest, EachDateGoesInAtItsEntrysPlaceAndTheListKeepsTheTablesLength) {
    for (int day = 1; day <= 5; ++day)
        HighScoreDates::Record("Original", day - 1, day); // worse and worse scores: appended
    // Inserting 9 at place 1 turns 1, 2, 3, 4, 5 into 1, 9, 2, 3, 4, 5, and the list is cut back
    // to five. The changing case of the name shows that it does not matter.
    HighScoreDates::Record("ORIGINAL", 1, 9);             // a new second place pushes the fifth out
    HighScoreDates::Record("Original", -1, 77);           // did not make the table
    EXPECT_EQ(HighScoreDates::Get("original"), (std::vector<int64_t>{1, 9, 2, 3, 4}));
    EXPECT_TRUE(HighScoreDates::Get("Dark").empty());
}

TEST_F(HighScoreDatesTest, UnreadableStoredTextReadsAsNoDates) {
    Engine::PlayerPrefs::SetString("hsdates_original", "not json");
    EXPECT_TRUE(HighScoreDates::Get("Original").empty());
    // Recording over unreadable text starts a new list instead of failing.
    HighScoreDates::Record("Original", 0, 5);
    EXPECT_EQ(HighScoreDates::Get("Original"), std::vector<int64_t>{5});
}

TEST_F(HighScoreDatesTest, StoredListsInAnyJsonFormReadAsTheirWholeNumbers) {
    const struct {
        const char* stored;
        std::vector<int64_t> dates;
    } cases[] = {
        {"[]", {}},
        {"[7,-8,9]", {7, -8, 9}},
        {"[ 1, 2 ]", {1, 2}},
        {"[1,2.5,\"x\",3]", {1, 3}},
        {"[1,]", {}},
        {"[1,,2]", {}},
        {"[1760,06731]", {}},
        {"[-01]", {}},
        {"[0,-0,10]", {0, 0, 10}},
        {"{\"a\":1}", {}},
    };
    for (const auto& c : cases) {
        Engine::PlayerPrefs::SetString("hsdates_original", c.stored);
        EXPECT_EQ(HighScoreDates::Get("Original"), c.dates) << c.stored;
    }
    HighScoreDates::Record("Original", 1, 4);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("hsdates_original"), "[0,4]") << "written in the plain form";
}

TEST(DateText, ShortDatesFollowTheCulture) {
    const int64_t christmasEve2026 = 1798113600; // 2026-12-24T12:00:00Z
    EXPECT_EQ(Halverd::Localization::DateText::Short(christmasEve2026, "en"), "12/24/26");
    EXPECT_EQ(Halverd::Localization::DateText::Short(christmasEve2026, "de"), "24.12.26");
    // Year first in Japanese, the full year in Brazil and Poland, by the table's culture code.
    EXPECT_EQ(Halverd::Localization::DateText::Short(christmasEve2026, "ja"), "2026/12/24");
    EXPECT_EQ(Halverd::Localization::DateText::Short(christmasEve2026, "pt-BR"), "24/12/2026");
    EXPECT_EQ(Halverd::Localization::DateText::Short(christmasEve2026, "pl"), "24.12.2026");
}

} // namespace
