// The shipped language files: every path the game looks up, the same paths and placeholders in each
// language, texts that format cleanly.
#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/RichText.h"
#include "game/localization/LocalizationFixture.h"
#include "localization/LanguageTable.h"
#include "localization/LocalizationUtils.h"
#include "localization/PluralRules.h"
#include "localization/PseudoLocale.h"
#include "localization/extensions/TimeSpanExtensions.h"
#include "localization/utils/FriendlyDurationProvider.h"
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

using namespace Halverd::Localization;
using namespace std::chrono_literals;

namespace {

// An environment variable that is unset or empty falls back to the folder compiled in.
std::string AssetsDir() {
    const char* env = std::getenv("PLONKETT_ASSETS");
    return env && *env ? env : PLONKETT_SOURCE_ASSETS;
}

// A missing file gives nullopt, which keeps it apart from an empty one. Binary mode hands over the
// bytes unchanged.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Path (folded) → text, in file order, from the raw JSON so that nothing the table would hide is lost.
std::map<std::string, std::string> ReadLanguage(const std::string& culture) {
    // A missing file is recorded as a failure and gives an empty map, so the caller carries on.
    // ASSERT_TRUE cannot be used here, since it returns without a value.
    auto text = ReadFile(AssetsDir() + "/LanguageLibs/" + culture + ".json");
    EXPECT_TRUE(text) << culture;
    std::map<std::string, std::string> entries;
    if (!text) return entries;
    // Malformed JSON throws here, and a value that is not a string, null included, throws at the
    // get below. Either one fails the test that called.
    const auto document = nlohmann::ordered_json::parse(*text);
    for (auto& [name, value] : document.items()) {
        // Names that differ only in case fold to one key. The second emplace then adds nothing,
        // which reports the clash and keeps the first text.
        auto [it, added] = entries.emplace(LocalizationUtils::FoldCase(name), value.get<std::string>());
        EXPECT_TRUE(added) << culture << ": the path " << name << " appears twice";
    }
    return entries;
}

/// The placeholder indices of a text in order, "{{" escapes skipped.
std::vector<int> Placeholders(const std::string& text) {
    // The escape is the first alternative, so it consumes both braces before the second can see an
    // index: "{0:N1} {{1}}" gives just 0. Group 1 stays unmatched for an escape, which is how the
    // loop tells the two apart.
    static const std::regex item(R"(\{\{|\{(\d+)[^}]*\})");
    std::vector<int> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it)
        if ((*it)[1].matched) found.push_back(std::stoi((*it)[1].str()));
    // Sorting lets a translation reorder its arguments: "{1} of {0}" equals "{0} of {1}". Repeats
    // are kept, so using an index twice differs from using it once.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> Cultures() {
    std::vector<std::string> cultures;
    // The local keeps the data alive while the loop walks the list inside it.
    const LocalizationData shipped = LocalizationData::Shipped();
    // The pseudo language is made from the English table; it has no file of its own.
    for (const Language& language : shipped.Languages())
        if (language.Culture() != Halverd::Localization::PseudoLocale::CULTURE)
            cultures.push_back(language.Culture());
    return cultures;
}

} // namespace

// Parse reports through the error text, which stays empty on success. The size check catches a
// file that parses well but holds hardly anything.
TEST(LanguageFiles, EveryShippedLanguageHasAFileThatLoadsCleanlyAndEnglishIsTheDefault) {
    EXPECT_EQ(LocalizationData::Shipped().DefaultLanguage()->Culture(), "en");
    for (const std::string& culture : Cultures()) {
        auto text = ReadFile(AssetsDir() + "/LanguageLibs/" + culture + ".json");
        ASSERT_TRUE(text) << culture;
        std::string error;
        LanguageTable table = LanguageTable::Parse(*text, &error);
        EXPECT_EQ(error, "") << culture;
        EXPECT_GT(table.size(), 50u) << culture;
    }
}

// English is the yardstick, and the comparison runs both ways: the first inner loop finds paths a
// language lacks, the second finds paths that English lacks. English passes through both loops
// too, so its own empty texts and plural forms are checked.
TEST(LanguageFiles, AllLanguagesHoldTheSamePathsWithTheSamePlaceholders) {
    const auto english = ReadLanguage("en");
    for (const std::string& culture : Cultures()) {
        const auto other = ReadLanguage(culture);
        for (const auto& [path, text] : english) {
            if (path.find(PluralRules::SEPARATOR) != std::string::npos) continue; // a language's own forms
            auto it = other.find(path);
            if (it == other.end()) {
                ADD_FAILURE() << culture << " lacks " << path;
                continue;
            }
            EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << culture << ": " << path;
            EXPECT_FALSE(it->second.empty()) << culture << ": " << path;
        }
        // A plural form stands beside its plain path, for a category the culture has, with its placeholders.
        const std::vector<std::string> categories = PluralRules::Categories(culture);
        for (const auto& [path, text] : other) {
            // Without a separator, find gives npos and substr(0, npos) returns the whole path, so
            // plain paths pass through the same check against English.
            const size_t mark = path.find(PluralRules::SEPARATOR);
            const std::string plain = path.substr(0, mark);
            EXPECT_TRUE(english.contains(plain)) << "en lacks " << plain << " that " << culture << " has";
            // Plain paths are done at this point. A form whose plain path English lacks has
            // already failed, and going on would make english.at throw.
            if (mark == std::string::npos || !english.contains(plain)) continue;
            // The category is the rest of the path after a separator of one character.
            const std::string category = path.substr(mark + 1);
            EXPECT_NE(std::find(categories.begin(), categories.end(), category), categories.end())
                << culture << " has no plural category " << category << " (" << path << ")";
            // The form is compared with the plain English text, so where that text has {0}, a
            // singular form must have it as well.
            EXPECT_EQ(Placeholders(text), Placeholders(english.at(plain))) << culture << ": " << path;
        }
    }
}

TEST(LanguageFiles, EveryPathTheGameLooksUpIsPresentWithItsPlaceholders) {
    // Path → the placeholders its code formats it with.
    std::map<std::string, std::vector<int>> required = {
        {"ad_pleaseWait", {}},
        {"ad_watchAd", {}},
        {"ad_maxreached", {0}},
        {"ad_somethingWrong", {}},
        {"ad_eanDesc", {0, 1}},
        {"dataprivacy_failed_title", {}},
        {"dataprivacy_failed_msg", {}},
        {"sideWon", {0}},
        {"sideScored", {0}},
        {"leftsside", {}},
        {"rightside", {}},
        {"multiball", {}},
        {"countdown_ready", {}},
        {"countdown_3", {}},
        {"countdown_2", {}},
        {"countdown_1", {}},
        {"countdown_go", {}},
        {"lives_next", {0}},
    };
    // These paths are put together from a prefix and a level name, so every level listed needs
    // both a name and a lock description.
    for (const char* level : {"Original", "Pinball", "EightBit", "MiniGolf", "Dark"}) {
        required[Localization::BuildPath("level_name_", level)] = {};
        required[Localization::BuildPath("level_lockdesc_", level)] = {};
    }
    // The unit paths are taken from the provider itself, so a path renamed there is looked up here
    // under its new name.
    for (const auto* element : {&Halverd::Localization::Utils::FriendlyDurationProvider::Hours(),
                                &Halverd::Localization::Utils::FriendlyDurationProvider::Minutes(),
                                &Halverd::Localization::Utils::FriendlyDurationProvider::Seconds()}) {
        required[element->Single()] = {};
        required[element->Plural()] = {};
    }
    for (const std::string& culture : Cultures()) {
        const auto entries = ReadLanguage(culture);
        for (const auto& [path, placeholders] : required) {
            // The paths above are spelled in mixed case, while the keys from ReadLanguage are
            // folded, so the path must be folded before the search.
            auto it = entries.find(LocalizationUtils::FoldCase(path));
            // Must be an ASSERT: the next line dereferences the iterator. The first missing path
            // therefore ends the test, and later cultures go unchecked.
            ASSERT_NE(it, entries.end()) << culture << " lacks " << path;
            EXPECT_EQ(Placeholders(it->second), placeholders) << culture << ": " << path;
        }
        // Credit blocks run from 0 without a gap, each with a body.
        int blocks = 0;
        // Stops at the first number without a title, which leaves the length of the unbroken run
        // in blocks.
        while (entries.contains(fmt::format("creditblock_title_{}", blocks))) {
            EXPECT_TRUE(entries.contains(fmt::format("creditblock_content_{}", blocks)))
                << culture << " " << blocks;
            ++blocks;
        }
        EXPECT_GE(blocks, 1) << culture;
        // Number blocks itself is known to be absent, so the search starts one later. With titles
        // 0, 1 and 3 the run is 2 long, and the leftover 3 is found here.
        for (int gap = blocks + 1; gap < blocks + 10; ++gap)
            EXPECT_FALSE(entries.contains(fmt::format("creditblock_title_{}", gap))) << culture << " " << gap;
    }
}

// The fonts the game ships (the Latin face and the CJK face cut down at build time) draw every character
// of every table, so no text shows a missing glyph.
TEST(LanguageFiles, EveryCharacterOfEveryTableHasAGlyph) {
    // Without a fallback face, the characters that the Latin face lacks would fail one by one
    // below; this stops with the cause instead.
    ASSERT_FALSE(Engine::Font::Default().fallbackFile().empty());
    for (const std::string& culture : Cultures()) {
        std::set<char32_t> missing;
        // Characters below 0x20, such as line breaks, are control codes with nothing to draw. The
        // set lists each missing character once, in code point order.
        for (const auto& [path, text] : ReadLanguage(culture))
            for (char32_t cp : Engine::DecodeUtf8(text))
                if (cp >= 0x20 && !Engine::Font::Default().HasGlyph(cp)) missing.insert(cp);
        std::string listed;
        for (char32_t cp : missing)
            listed += fmt::format(" U+{:04X}", static_cast<uint32_t>(cp));
        EXPECT_TRUE(missing.empty()) << culture << " lacks glyphs for" << listed;
    }
    // The settings list every language in its own name, in whatever language is current.
    const LocalizationData shipped = LocalizationData::Shipped();
    // This covers the whole shipped list, including the pseudo language that Cultures leaves out.
    for (const Language& language : shipped.Languages())
        for (char32_t cp : Engine::DecodeUtf8(language.Name()))
            EXPECT_TRUE(Engine::Font::Default().HasGlyph(cp)) << language.Name();
}

TEST(LanguageFiles, EveryTextFormatsWithoutErrors) {
    for (const std::string& culture : Cultures()) {
        // A new capture per culture, so that the count below belongs to that culture alone.
        Engine::LogCapture log;
        // Four arguments serve the indices 0 to 3. The formatted text is thrown away; what counts
        // is whether an error was logged.
        std::vector<FormatArg> args = {1, 2, 3, 4};
        for (const auto& [path, text] : ReadLanguage(culture))
            CompositeFormat::Format(text, args);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << culture;
    }
}

class ShippedLanguage : public Testing::LocalizationTest {
protected:
    void SetUp() override {
        // The base must run first: it remembers the assets folder that shippedAssets returns, and
        // it points the store at the empty temporary folder, which the next line undoes.
        LocalizationTest::SetUp();
        UseAssets(shippedAssets());
    }
};

TEST_F(ShippedLanguage, DurationsAndVersusTextsReadNaturallyInBothLanguages) {
    struct Case {
        const char* culture;
        const char* minutes; // 270 s
        const char* hour;    // 3601 s
        const char* versus;  // the right side scores
        const char* extraLives;
    };
    // 270 s is 4 × 60 + 30. 3601 s is one hour and one second, and the zero minutes between them
    // are left out.
    const Case cases[] = {
        {"en", "4 minutes 30 seconds", "1 hour 1 second", "Right side scores!",
         "Watch a short video to earn 10 extra lives. You can hold up to 50."},
        {"de", "4 Minuten 30 Sekunden", "1 Stunde 1 Sekunde", "Punkt für Rechts!",
         "Sieh dir ein kurzes Video an und erhalte 10 Extraleben. Du kannst bis zu 50 besitzen."},
    };
    using Halverd::Localization::Extensions::TimeSpanExtensions;
    Halverd::Localization::Utils::FriendlyDurationProvider provider;
    // Localization::Format answers with real text only while a manager exists, so one is made
    // before the loop. Load then swaps the shared table for each case.
    CreateManager(LocalizationData::Shipped().Languages());
    for (const Case& c : cases) {
        Localization::Load(Language(c.culture, c.culture));
        EXPECT_EQ(TimeSpanExtensions::ToLocalizedFriendlyString(270s, provider), c.minutes);
        EXPECT_EQ(TimeSpanExtensions::ToLocalizedFriendlyString(3601s, provider), c.hour);
        // The argument is itself looked up in the current language, so the side's name and the
        // sentence around it must fit together.
        EXPECT_EQ(Localization::Format("sideScored", Localization::Get("rightside")), c.versus);
        EXPECT_EQ(Localization::Format("ad_eanDesc", 10, 50), c.extraLives);
    }
}

// Counts take each language's own plural forms, durations its own order and spacing, numbers its
// own decimal sign.
TEST_F(ShippedLanguage, CountsDurationsAndNumbersFollowEachCulture) {
    struct Case {
        const char* culture;
        std::chrono::seconds wait;
        const char* duration;
        int lives;
        const char* maxed;
    };
    // Polish needs three forms: 1 takes "minutę" and "życie", 2, 3 and 22 take "minuty" and
    // "życia", 5 takes "sekund" and "żyć". The waits split as 125 = 2 × 60 + 5, 1320 = 22 × 60,
    // 3660 = 3600 + 60, 7201 = 2 × 3600 + 1 and 298 = 4 × 60 + 58.
    const Case cases[] = {
        {"en", 61s, "1 minute 1 second", 1, "You already hold the maximum of 1 extra life."},
        {"pl", 125s, "2 minuty 5 sekund", 3, "Masz już najwięcej, ile można: 3 dodatkowe życia."},
        {"pl", 1320s, "22 minuty", 5, "Masz już najwięcej, ile można: 5 dodatkowych żyć."},
        {"pl", 3660s, "1 godzinę 1 minutę", 1, "Masz już najwięcej, ile można: 1 dodatkowe życie."},
        {"fr", 7201s, "2 heures 1 seconde", 1, "Tu as déjà le maximum de 1 vie bonus."},
        {"tr", 125s, "2 dakika 5 saniye", 3, "Zaten en fazla 3 ek cana sahipsin."},
        {"ja", 298s, "4分 58秒", 3, "ボーナスライフはすでに上限の3個です。"},
    };
    using Halverd::Localization::Extensions::TimeSpanExtensions;
    CreateManager(LocalizationData::Shipped().Languages());
    for (const Case& c : cases) {
        Localization::Load(Language(c.culture, c.culture));
        // Built anew after each Load, because it is handed the current table's text for joining a
        // number and its unit. Japanese, for one, puts no space between the two.
        const Halverd::Localization::Utils::FriendlyDurationProvider provider(
            Localization::Get("time_element"));
        EXPECT_EQ(TimeSpanExtensions::ToLocalizedFriendlyString(c.wait, provider), c.duration) << c.culture;
        // The count is passed twice: first to choose the plural form, then as the argument that
        // fills {0}.
        EXPECT_EQ(Localization::FormatPlural("ad_maxreached", c.lives, {c.lives}), c.maxed) << c.culture;
    }
    // A table text with a real number writes the culture's decimal sign.
    Localization::Load(Language("fr", "fr"));
    // French groups thousands with U+202F, the narrow no-break space, and N1 keeps one decimal.
    EXPECT_EQ(
        CompositeFormat::Format(Localization::CurrentProvider(), "{0:N1}", std::vector<FormatArg>{1234.5}),
        "1\u202F234,5");
}
