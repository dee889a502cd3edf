// Language tables, lookups, formatting and the manager's start-up.
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/localization/LocalizationFixture.h"
#include "localization/LanguageTable.h"
#include "localization/extensions/StringBuilderExtensions.h"

using namespace Halverd::Localization;
using Halverd::Localization::Extensions::StringBuilderExtensions;
using Halverd::Localization::UI::TextTransform;
using Testing::LocalizationTest;

// With no table at all, the marker text wins even over a caller's fallback and for an empty path,
// so a lookup made too early is not mistaken for a missing entry.
TEST_F(LocalizationTest, WithoutATableEveryLookupAnswersNotInitialized) {
    for (const char* path : {"multiball", "", "absent"}) {
        EXPECT_EQ(Localization::Get(path), "NotInitialized") << path;
        EXPECT_EQ(Localization::Get(path, TextTransform::UpperCase, "fallback"), "NotInitialized") << path;
        // Starts with a leftover value to show that a failed TryGet clears it.
        std::string value = "stale";
        EXPECT_FALSE(Localization::TryGet(path, value));
        EXPECT_EQ(value, "");
        EXPECT_FALSE(Localization::Contains(path));
    }
    EXPECT_EQ(Localization::Format("points", 5), "NotInitialized");
    std::string builder = "> ";
    // Both helpers return the builder they were given, so the inner call appends first and the
    // outer one adds its text after it.
    StringBuilderExtensions::AppendFormatLocalized(StringBuilderExtensions::AppendLocalized(builder, "a"),
                                                   "b", 1);
    EXPECT_EQ(builder, "> NotInitializedNotInitialized");
    // With no manager the language accessors stand in with the unknown language.
    EXPECT_EQ(Localization::DefaultLanguage()->Name(), "Unknown");
    EXPECT_EQ(Localization::DefaultLanguage()->Culture(), "en");
    ASSERT_EQ(Localization::SupportedLanguages().size(), 1u);
    // Compares addresses: the list holds the shared unknown language itself, not a copy.
    EXPECT_EQ(&Localization::SupportedLanguages()[0], &Language::Unknown());
    EXPECT_EQ(Localization::CurrentLanguage(), nullptr);
    EXPECT_EQ(Localization::CurrentCulture(), "");
}

// The table folds names on both sides, so "dup" and "DUP" share one entry, and the member read
// last sets its text.
TEST_F(LocalizationTest, LookupsIgnoreCaseAndTheLaterOfTwoEqualNamesWins) {
    CreateManagerWithSmallTable();
    EXPECT_EQ(Localization::Get("level_name_pinball"), "Pinball Wizard");
    EXPECT_EQ(Localization::Get("LEVEL_NAME_PINBALL"), "Pinball Wizard");
    EXPECT_EQ(Localization::Get("dup"), "second");
    std::string value = "stale";
    // A null member counts as present with an empty text, so TryGet succeeds while still replacing
    // the old value.
    EXPECT_TRUE(Localization::TryGet("nothing", value));
    EXPECT_EQ(value, "");
    // With a table loaded, an empty path is an ordinary miss: empty text instead of the marker.
    EXPECT_EQ(Localization::Get(""), "");
    EXPECT_FALSE(Localization::Contains(""));
    EXPECT_TRUE(Localization::Contains("MultiBall"));
    // A path must match as a whole; the beginning of one is not enough.
    EXPECT_FALSE(Localization::Contains("multi"));
}

TEST_F(LocalizationTest, TransformsApplyToFoundTextsButNeverToTheFallback) {
    CreateManagerWithSmallTable();
    // The fallback comes back as the caller wrote it, although upper case was asked for.
    EXPECT_EQ(Localization::Get("absent", TextTransform::UpperCase, "fallback text"), "fallback text");
    EXPECT_EQ(Localization::Get("absent"), "");
    EXPECT_EQ(Localization::Get("absent", "plain"), "plain");
    EXPECT_EQ(Localization::Get("multiball", TextTransform::UpperCase), "MULTI-BALL!");
    EXPECT_EQ(Localization::Get("multiball", TextTransform::LowerCase, "x"), "multi-ball!");
    // Title case lowers the rest of a mixed word, so "wORLD" becomes "World", but leaves a word
    // written wholly in capitals, such as "NASA", as it is.
    EXPECT_EQ(Localization::Get("greeting", TextTransform::TitleCase), "Hello World NASA");
}

TEST_F(LocalizationTest, FormatPlacesArgumentsAndGivesEmptyTextForAMissingPath) {
    CreateManagerWithSmallTable();
    EXPECT_EQ(Localization::Format("points", 5), "You have 5 points now");
    // With a manager and a table, a missing path formats to nothing instead of the marker.
    EXPECT_EQ(Localization::Format("absent", 5), "");
    // The provider passed in decides how the number is written, not the loaded language: German
    // gives a decimal comma although the table is English. A plain {0} adds no grouping.
    EXPECT_EQ(Localization::Format(FormatProvider::ForCulture("de"), "points", {1234.5}),
              "You have 1234,5 points now");
    std::string builder;
    // Called without a path, AppendLineLocalized adds just the line break, here after the text the
    // inner call appended.
    StringBuilderExtensions::AppendLineLocalized(
        StringBuilderExtensions::AppendFormatLocalized(builder, "points", 7));
    StringBuilderExtensions::AppendLineLocalized(builder, "multiball");
    EXPECT_EQ(builder, "You have 7 points now\nMulti-ball!\n");
}

TEST_F(LocalizationTest, FormatNeedsAManagerEvenWhenATableIsLoaded) {
    WriteLanguage("en", Testing::SMALL_TABLE);
    // Load is static and fills the shared table by itself; no manager is created in this test.
    Localization::Load(Language("English", "en"));
    EXPECT_EQ(Localization::Get("multiball"), "Multi-ball!");
    EXPECT_EQ(Localization::Format("points", 5), "NotInitialized");
    // The shortcuts format the plain lookup and so do not need the manager.
    std::string builder;
    EXPECT_EQ(StringBuilderExtensions::AppendFormatLocalized(builder, "points", 3), "You have 3 points now");
}

// The parts are joined with no separator, so an empty one leaves no trace. The calls cover two to
// five parts.
TEST_F(LocalizationTest, BuildPathRunsTheTextsTogether) {
    EXPECT_EQ(Localization::BuildPath("level_name_", "Pinball"), "level_name_Pinball");
    EXPECT_EQ(Localization::BuildPath("a", "", "c"), "ac");
    EXPECT_EQ(Localization::BuildPath("a", "b", "c", "d"), "abcd");
    EXPECT_EQ(Localization::BuildPath("a", "b", "c", "d", "e"), "abcde");
}

TEST_F(LocalizationTest, LoadingLogsTheCultureAndTheNumberOfEntries) {
    // Must exist before the manager is made, because the start-up messages are logged during its
    // creation.
    Engine::LogCapture log;
    CreateManagerWithSmallTable();
    EXPECT_TRUE(log.Contains("Starting"));
    // Six entries from seven members: the two spellings of "dup" merge, while the null member
    // still counts.
    EXPECT_EQ(log.Count(Engine::LogLevel::Debug, "[Localization] Loaded: en, 6 entries found."), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(LocalizationTest, AFileThatIsNotAnObjectOfStringsLeavesAnEmptyTableAndOneError) {
    const char* badFiles[] = {
        "",                                      // no JSON at all
        "{\"multiball\": \"Multi\"",             // cut short
        "[\"multiball\", \"Multi\"]",            // an array
        "\"multiball\"",                         // a string
        "{\"multiball\": 3}",                    // a number member
        "{\"a\": \"A\", \"b\": {\"c\": \"C\"}}", // a nested object after a good member
    };
    // Each round first loads a good English table, so that afterwards an emptied table can be told
    // from one that was kept and from none at all.
    for (const char* bad : badFiles) {
        SCOPED_TRACE(bad);
        Localization::ResetState();
        WriteLanguage("en", Testing::SMALL_TABLE);
        WriteLanguage("de", bad);
        Localization::Load(Language("English", "en"));
        ASSERT_EQ(Localization::Get("multiball"), "Multi-ball!");
        // Begins after the English load, so its "Loaded" message cannot spoil the check below.
        Engine::LogCapture log;
        Localization::Load(Language("Deutsch", "de"));
        // The two counts together say that there is exactly one error and that it names the
        // resource.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "LanguageLibs/de"), 1);
        EXPECT_FALSE(log.Contains("Loaded"));
        // Empty, not the previous language and not "no table".
        EXPECT_EQ(Localization::Get("multiball"), "");
        // The last file has a good "a" before its bad member. Nothing of a rejected file may be
        // kept, so the fallback is returned.
        EXPECT_EQ(Localization::Get("a", "fallback"), "fallback");
        EXPECT_FALSE(Localization::Contains("multiball"));
        // The language changes even though its file was rejected.
        EXPECT_EQ(Localization::CurrentCulture(), "de");
    }
}

// A file that is absent is treated unlike a broken one: the old texts stay in use and nothing is
// logged, yet the current language becomes the new one.
TEST_F(LocalizationTest, AMissingResourceKeepsThePreviousTableButChangesTheLanguage) {
    CreateManagerWithSmallTable();
    Engine::LogCapture log;
    Localization::Load(Language("Français", "fr"));
    EXPECT_EQ(Localization::CurrentCulture(), "fr");
    EXPECT_EQ(Localization::CurrentLanguage()->Name(), "Français");
    EXPECT_EQ(Localization::Get("multiball"), "Multi-ball!");
    EXPECT_TRUE(log.entries().empty());
    // A language without a culture is ignored altogether.
    Localization::Load(Language("Nameless", ""));
    // Both calls must leave "fr" in place: one has an empty culture, the other no language.
    Localization::Load(nullptr);
    EXPECT_EQ(Localization::CurrentCulture(), "fr");
}

TEST_F(LocalizationTest, TheFirstManagerStaysAtTheTopLevelAndASecondOneRemovesItself) {
    WriteLanguage("en", Testing::SMALL_TABLE);
    WriteLanguage("de", R"({"multiball": "Multiball!"})");
    Engine::GameObject* parent = Engine::GameObject::Create("Initializer");
    // Created under a parent on purpose: start-up must detach the object and move it to the
    // persistent scene, so that it does not go away with its parent.
    Localization* first = CreateManager({Language("English", "en"), Language("Deutsch", "de")}, parent);
    EXPECT_EQ(Localization::Instance(), first);
    EXPECT_EQ(first->gameObject()->parent(), nullptr);
    EXPECT_EQ(first->gameObject()->scene(), Engine::SceneManager::persistentScene());
    // The default is the first language in the manager's list.
    EXPECT_EQ(Localization::DefaultLanguage()->Culture(), "en");
    ASSERT_EQ(Localization::SupportedLanguages().size(), 2u);
    EXPECT_EQ(Localization::SupportedLanguages()[1].Name(), "Deutsch");

    // The duplicate still loads its language (the table is shared), then leaves.
    Localization* second = CreateManager({Language("Deutsch", "de")});
    // The object is fetched before the step, because the component behind second is gone
    // afterwards and must not be used.
    Engine::GameObject* secondObject = second->gameObject();
    EXPECT_EQ(Localization::Get("multiball"), "Multiball!");
    Step();
    // Only the component leaves; its game object is still there to be asked.
    EXPECT_EQ(secondObject->GetComponent<Localization>(), nullptr);
    EXPECT_EQ(Localization::Instance(), first);
}

// A manager with an empty list differs from no manager: the default language is null and the list
// is empty, where without a manager the unknown language would stand in. No table is loaded, so
// lookups still give the marker.
TEST_F(LocalizationTest, AManagerWithoutLanguagesLoadsNothing) {
    CreateManager({});
    EXPECT_EQ(Localization::CurrentLanguage(), nullptr);
    EXPECT_EQ(Localization::DefaultLanguage(), nullptr);
    EXPECT_TRUE(Localization::SupportedLanguages().empty());
    EXPECT_EQ(Localization::Get("multiball"), "NotInitialized");
}

TEST(LocalizationData, CulturesMatchWithoutCaseAndTheFirstEntryIsTheDefault) {
    // "DE" and "de" are the same culture, and the later entry answers the lookup, while the
    // default is still simply the first in the list.
    LocalizationData data(
        {Language("English", "en"), Language("Deutsch", "DE"), Language("Deutsch (neu)", "de")});
    EXPECT_EQ(data.DefaultLanguage()->Name(), "English");
    EXPECT_TRUE(data.Contains("En"));
    EXPECT_FALSE(data.Contains("fr"));
    const Language* found = nullptr;
    ASSERT_TRUE(data.TryGetLanguage("dE", found));
    EXPECT_EQ(found->Name(), "Deutsch (neu)");
    // A failed search sets the pointer to null, so the German entry found before does not linger.
    EXPECT_FALSE(data.TryGetLanguage("fr", found));
    EXPECT_EQ(found, nullptr);
    LocalizationData copy = data;
    // The copy's default must point into its own list. A pointer carried over from the original
    // would dangle once the original is gone.
    EXPECT_EQ(copy.DefaultLanguage(), &copy.Languages().front());
    EXPECT_EQ(LocalizationData().DefaultLanguage(), nullptr);
}

TEST(LocalizationData, TheSystemsPreferenceFindsTheLanguageOfTheSameCultureOrTongue) {
    const LocalizationData data = LocalizationData::Shipped();
    struct Case {
        std::vector<std::string> preferred;
        const char* culture; // empty: none fits
    };
    // Preferences are tried in order. "pt-PT" has no entry of its own and falls to "pt-BR" by its
    // tongue, and "PT_br" matches despite its case and underscore. In the Dutch list the first two
    // fit nothing, so "de-AT" decides and gives "de". The pseudo language is not offered even when
    // asked for by name.
    const Case cases[] = {
        {{"pt-PT", "pt"}, "pt-BR"},
        {{"PT_br"}, "pt-BR"},
        {{"en-US", "en"}, "en"},
        {{"nl-NL", "nl", "de-AT"}, "de"},
        {{"zh-CN", "ja-JP"}, "ja"},
        {{"tr"}, "tr"},
        {{"pseudo"}, ""},
        {{"nl", "sv"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const Language* found = data.BestMatch(c.preferred);
        // No match is a null pointer, turned into an empty string here so that both outcomes
        // compare with the table.
        EXPECT_EQ(found ? found->Culture() : std::string(), c.culture)
            << ::testing::PrintToString(c.preferred);
    }
}

TEST(LanguageTable, ParsesInFileOrderAndReportsWhyContentIsRejected) {
    // Starts with a leftover message to show that a successful parse clears it.
    std::string error = "stale";
    LanguageTable table = LanguageTable::Parse(Testing::SMALL_TABLE, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(table.size(), 6u);
    ASSERT_NE(table.Find("Dup"), nullptr);
    EXPECT_EQ(*table.Find("Dup"), "second");
    // Non-ASCII paths fold too.
    LanguageTable umlauts = LanguageTable::Parse(R"({"GRÖSSE": "x"})");
    // Folding goes beyond single letters: ß becomes "ss", so "größe" and "GRÖSSE" meet in one
    // form.
    EXPECT_TRUE(umlauts.Contains("größe"));
    // One bad member rejects the whole table, the good "a" included, and the message names the
    // culprit in quotes.
    LanguageTable rejected = LanguageTable::Parse(R"({"a": "A", "b": true})", &error);
    EXPECT_EQ(rejected.size(), 0u);
    EXPECT_NE(error.find("\"b\""), std::string::npos) << error;
    // A number beyond double range is a parse error like any other, not an escaping exception.
    LanguageTable huge = LanguageTable::Parse(R"({"a": "A", "b": 1e400})", &error);
    EXPECT_EQ(huge.size(), 0u);
    // "out_of_range" is the JSON library's own name for this kind of exception, so finding it
    // shows that its message was passed on.
    EXPECT_NE(error.find("out_of_range"), std::string::npos) << error;
}

TEST_F(LocalizationTest, TheStoredCultureChoosesTheLanguageIgnoringCase) {
    WriteLanguage("en", R"({"hello": "Hello"})");
    WriteLanguage("de", R"({"hello": "Hallo"})");
    const std::vector<Language> languages = {Language("English", "en"), Language("Deutsch", "de")};
    struct Case {
        std::optional<std::string> stored;
        const char* culture;
    };
    // A stored culture is used if the list has it in whatever case. No value, an empty one, or
    // "fr", which is not in the list, falls back to the first language.
    const Case cases[] = {{std::nullopt, "en"}, {"DE", "de"}, {"de", "de"}, {"fr", "en"}, {"", "en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        // The rounds share one fixture, so the static state and the stored settings of the round
        // before must both be cleared.
        Localization::ResetState();
        Engine::PlayerPrefs::DeleteAll();
        // Written before the manager is made, since its start-up reads the choice at once.
        if (c.stored) Engine::PlayerPrefs::SetString("lang:culture", *c.stored);
        Localization* manager = CreateManager(languages);
        EXPECT_EQ(Localization::CurrentCulture(), c.culture);
        // The std::string makes this a comparison of texts; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(Localization::Get("hello"), c.culture == std::string("de") ? "Hallo" : "Hello");
        Engine::GameObject::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(LocalizationTest, SetStoredCultureWritesOrDeletesTheChoiceForTheNextStart) {
    WriteLanguage("en", R"({"hello": "Hello"})");
    WriteLanguage("de", R"({"hello": "Hallo"})");
    const std::vector<Language> languages = {Language("English", "en"), Language("Deutsch", "de")};
    // The call is ignored because the manager is missing, so the key checked next must be absent.
    Localization::SetStoredCulture("de"); // no manager yet: nothing happens
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("lang:culture"));

    Localization* manager = CreateManager(languages);
    Localization::SetStoredCulture("de");
    // Saving and reopening the store shows that the choice was written out and not just held in
    // memory.
    Engine::PlayerPrefs::Save();
    prefs.Reopen();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("lang:culture"), "de");
    // The choice takes effect at the next start, not now.
    EXPECT_EQ(Localization::Get("hello"), "Hello");
    // Destroying the manager and resetting the static state plays the part of a restart, so the
    // next manager has to read the stored choice.
    Engine::GameObject::DestroyImmediate(manager->gameObject());
    Localization::ResetState();
    manager = CreateManager(languages);
    EXPECT_EQ(Localization::Get("hello"), "Hallo");

    // An empty culture removes the key instead of storing an empty text, and the next start
    // returns to the default.
    Localization::SetStoredCulture("");
    Engine::PlayerPrefs::Save();
    prefs.Reopen();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("lang:culture"));
    Engine::GameObject::DestroyImmediate(manager->gameObject());
    Localization::ResetState();
    CreateManager(languages);
    EXPECT_EQ(Localization::CurrentCulture(), "en");
}
