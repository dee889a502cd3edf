// A fresh localization state per test, with language files served from memory by resource path, and a
// small table that the lookup tests share.
#pragma once
#include "localization/Localization.h"
#include "support/EngineFixture.h"
#include <map>
#include <memory>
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
        Localization::SetResourceLoader([this](std::string_view path) -> std::optional<std::string> {
            auto it = files.find(std::string(path));
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
    }
    void TearDown() override { Localization::ResetState(); }

    /// Makes a manager on a new object; its start-up runs at once.
    Localization* CreateManager(std::vector<Language> languages, Engine::GameObject* parent = nullptr) {
        auto data = std::make_shared<const LocalizationData>(std::move(languages));
        return Engine::GameObject::Create("Localization", parent)->AddComponent<Localization>(data);
    }
    /// A manager for English whose table is the small fixture table.
    Localization* CreateManagerWithSmallTable() {
        files["LanguageLibs/en"] = SMALL_TABLE;
        return CreateManager({Language("English", "en")});
    }

    /// Resource path ("LanguageLibs/en") → file text.
    std::map<std::string, std::string> files;
};

} // namespace Testing
