// Friendly duration text from a provider's pairs.
#include "localization/extensions/TimeSpanExtensions.h"
#include "game/localization/LocalizationFixture.h"
#include "localization/utils/FriendlyDurationProvider.h"

using namespace Halverd::Localization;
using namespace std::chrono_literals;
using Halverd::Localization::Extensions::TimeSpanExtensions;
using Halverd::Localization::UI::TextTransform;
using Halverd::Localization::Utils::FriendlyDurationProvider;
using Halverd::Localization::Utils::LocalizedTimeElement;
using Halverd::Localization::Utils::TimeSpanElementPair;

namespace {
/// Hands back the amounts it was given, whatever the duration.
class FixedPairs final : public Halverd::Localization::Utils::ILocalizedTimeElementProvider {
public:
    explicit FixedPairs(std::vector<int> amounts) : mAmounts(std::move(amounts)) {}
    // The duration goes unused, so tests can pass 0s and still choose every amount, zeros and
    // negative ones included.
    std::vector<TimeSpanElementPair> GetPairs(Halverd::Localization::Utils::TimeSpan) const override {
        const LocalizedTimeElement* units[] = {&FriendlyDurationProvider::Hours(),
                                               &FriendlyDurationProvider::Minutes(),
                                               &FriendlyDurationProvider::Seconds()};
        std::vector<TimeSpanElementPair> pairs;
        // Amounts take their unit by position and wrap after three: index 3 gives 3 % 3 = 0, so a
        // fourth amount is in hours again. That lets a test supply more elements than there are
        // units.
        for (size_t i = 0; i < mAmounts.size(); ++i)
            pairs.emplace_back(*units[i % 3], mAmounts[i]);
        return pairs;
    }

private:
    std::vector<int> mAmounts;
};

// Singular and plural are separate entries, chosen by the amount: 1 takes the singular, while 2
// and also -1 take the plural.
constexpr const char* UNITS = R"({"time_hour": "hour", "time_hours": "hours", "time_minute": "minute",
  "time_minutes": "minutes", "time_second": "second", "time_seconds": "seconds"})";

class FriendlyDuration : public Testing::LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // Written before the manager is created, so that the unit names are there to be found.
        WriteLanguage("en", UNITS);
        CreateManager({Language("English", "en")});
    }
};
// Has no language table and no manager, so the unit names cannot be looked up.
class FriendlyDurationNoTable : public Testing::LocalizationTest {};
} // namespace

TEST_F(FriendlyDuration, WritesNonZeroElementsSingularOrPluralUpToTheCount) {
    struct Case {
        std::vector<int> amounts;
        const char* delimiter;
        int maxElements;
        TextTransform transform;
        const char* expected;
    };
    // Zero amounts are skipped and use up none of the maximum, and a maximum below one acts as
    // one: amounts 0, 5, 9 with a maximum of 0 or -4 still give 5 minutes. The delimiter follows
    // each element, the last one included, and white space is then trimmed from the end. So a
    // comma with a space leaves a final comma, while a lone space leaves nothing.
    const Case cases[] = {
        {{0, 1, 30}, " ", 3, TextTransform::None, "1 minute 30 seconds"},
        {{2, 5, 9}, " ", 1, TextTransform::None, "2 hours"},
        {{0, 5, 9}, " ", 0, TextTransform::None, "5 minutes"},
        {{0, 5, 9}, " ", -4, TextTransform::None, "5 minutes"},
        {{0, 0, 0}, " ", 3, TextTransform::None, ""},
        {{-1, 0, 1}, " ", 3, TextTransform::None, "-1 hours 1 second"},
        {{1, 2, 3}, ", ", 3, TextTransform::None, "1 hour, 2 minutes, 3 seconds,"},
        {{1, 2, 3}, " ", 2, TextTransform::UpperCase, "1 HOUR 2 MINUTES"},
    };
    for (const Case& c : cases) {
        FixedPairs pairs(c.amounts);
        EXPECT_EQ(
            TimeSpanExtensions::ToLocalizedFriendlyString(0s, pairs, c.delimiter, c.maxElements, c.transform),
            c.expected);
    }
}

TEST_F(FriendlyDuration, TheShorterFormsTakeTheDefaults) {
    // Four amounts are one more than the default maximum of three: calls without a count drop the
    // 4 hours, and the call with a count of 4 shows them.
    FixedPairs pairs({1, 2, 3, 4});
    using T = TimeSpanExtensions;
    EXPECT_EQ(T::ToLocalizedFriendlyString(0s, pairs), "1 hour 2 minutes 3 seconds");
    // A slash is not white space, so the one after the last element stays.
    EXPECT_EQ(T::ToLocalizedFriendlyString(0s, pairs, "/"), "1 hour/2 minutes/3 seconds/");
    // The type of the third argument picks the overload: a number is the maximum, a string the
    // delimiter and a TextTransform the case.
    EXPECT_EQ(T::ToLocalizedFriendlyString(0s, pairs, 4), "1 hour 2 minutes 3 seconds 4 hours");
    EXPECT_EQ(T::ToLocalizedFriendlyString(0s, pairs, TextTransform::TitleCase),
              "1 Hour 2 Minutes 3 Seconds");
    EXPECT_EQ(T::ToLocalizedFriendlyString(0s, pairs, "; ", TextTransform::UpperCase),
              "1 HOUR; 2 MINUTES; 3 SECONDS;");
    EXPECT_EQ(T::ToLocalizedFriendlyString(0s, pairs, 1, TextTransform::UpperCase), "1 HOUR");
}

TEST_F(FriendlyDuration, TheGamesProviderSplitsIntoHoursMinutesAndSeconds) {
    FriendlyDurationProvider provider;
    // 270 = 4 * 60 + 30, and the zero hours are left out.
    EXPECT_EQ(TimeSpanExtensions::ToLocalizedFriendlyString(270s, provider), "4 minutes 30 seconds");
    // Hours are the largest unit, so 26 of them do not turn into a day. The 1.9 seconds left over
    // are cut to 1, not rounded to 2.
    EXPECT_EQ(TimeSpanExtensions::ToLocalizedFriendlyString(26h + 1s + 900ms, provider), "26 hours 1 second");
    // Division goes towards zero and each part keeps the sign: -61 gives -1 minute with -1 second
    // left.
    EXPECT_EQ(TimeSpanExtensions::ToLocalizedFriendlyString(-61s, provider), "-1 minutes -1 seconds");
    // Less than a second leaves all parts at zero, so the text is empty.
    EXPECT_EQ(TimeSpanExtensions::ToLocalizedFriendlyString(400ms, provider), "");
}

TEST_F(FriendlyDurationNoTable, NamesNoUnits) {
    FriendlyDurationProvider provider;
    // 61 seconds split into 1 minute and 1 second; the amounts are still written, and only the
    // names are replaced by the constant word.
    EXPECT_EQ(TimeSpanExtensions::ToLocalizedFriendlyString(std::chrono::seconds(61), provider),
              "1 NotInitialized 1 NotInitialized");
}
