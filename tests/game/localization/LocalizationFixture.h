// A fresh localization state per test: language files written into a temporary assets folder that the
// engine's resource store reads, a temporary stored-settings store, and a small table that the lookup
// tests share.
#pragma once
#include "localization/Localization.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace Testing {

/// Seven members; "dup" and "DUP" name one entry, so the table holds six.
inline constexpr const char* SMALL_TABLE = R"({
  "multiball": "Multi-ball!",
  "Level_Name_Pinball": "Pinball Wizard",
  "points": "You have {0} points now",
  "nothing": null,
  "dup": "first",
  "DUP": "second",
  "greeting": "hello wORLD NASA"
})";

class LocalizationTest : public EngineTest {
protected:
    using Localization = Halverd::Localization::Localization;
    using Language = Halverd::Localization::Language;
    using LocalizationData = Halverd::Localization::LocalizationData;

    void SetUp() override {
        Localization::ResetState();
        if (const char* previous = std::getenv("PLONKETT_ASSETS")) mPreviousAssets = previous;
        std::filesystem::create_directories(mAssets.path() / "LanguageLibs");
        UseAssets(mAssets.path().string());
    }
    void TearDown() override {
        Localization::ResetState();
        if (mPreviousAssets)
            setenv("PLONKETT_ASSETS", mPreviousAssets->c_str(), 1);
        else
            unsetenv("PLONKETT_ASSETS");
    }

    /// Points the resource store at another assets folder for the rest of the test.
    static void UseAssets(const std::string& folder) { setenv("PLONKETT_ASSETS", folder.c_str(), 1); }
    /// The assets folder the test run was given (the repository's assets).
    std::string shippedAssets() const { return mPreviousAssets.value_or(PLONKETT_SOURCE_ASSETS); }

    /// Writes the language file of a culture ("LanguageLibs/<culture>.json") into the test's assets.
    void WriteLanguage(const std::string& culture, const std::string& text) {
        std::ofstream(mAssets.path() / "LanguageLibs" / (culture + ".json"), std::ios::binary) << text;
    }

    /// Makes a manager on a new object; its start-up runs at once.
    Localization* CreateManager(std::vector<Language> languages, Engine::GameObject* parent = nullptr) {
        auto data = std::make_shared<const LocalizationData>(std::move(languages));
        return Engine::GameObject::Create("Localization", parent)->AddComponent<Localization>(data);
    }
    /// A manager for English whose table is the small fixture table.
    Localization* CreateManagerWithSmallTable() {
        WriteLanguage("en", SMALL_TABLE);
        return CreateManager({Language("English", "en")});
    }

    TempPrefs prefs;

private:
    TempDir mAssets;
    std::optional<std::string> mPreviousAssets;
};

} // namespace Testing
