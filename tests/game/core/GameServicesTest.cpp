// The services that the boot's tasks (or a scene started directly) create: the language chosen at
// start, and that a second round of creation makes nothing new.
#include "core/GameServices.h"
#include "core/InputManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "localization/Localization.h"
#include "persistence/AppLogic.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "ui/LoadingOverlay.h"
#include <cstdlib>

namespace {

using Halverd::Localization::Localization;

// Each test starts with the localization state reset and the overriding locale variables unset, so
// that the machine's own settings do not choose the language. One test runs the creation over
// pairs of stored and system languages and reads back the culture; the other creates everything
// twice and compares the instances' addresses.
class GameServicesTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Localization::ResetState();
        // LC_ALL and LC_MESSAGES rank above LANG in a locale lookup, so an inherited value could
        // hide the one a case sets.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
    }
    void TearDown() override {
        EngineTest::TearDown();
        Localization::ResetState();
    }
    Testing::TempPrefs prefs;
};

struct LanguageCase {
    // Empty means that no choice is stored: the loop then deletes the key instead of storing an
    // empty string.
    const char* stored;
    const char* system;
    const char* expected;
};

TEST_F(GameServicesTest, TheStoredLanguageWinsThenTheSystemsWhereATableExistsThenEnglish) {
    const LanguageCase cases[] = {
        {"", "de_DE.UTF-8", "de"},    // the system's, by its bare language
        {"", "nl_NL.UTF-8", "en"},    // no table for Dutch
        {"", "pt_PT.UTF-8", "pt-BR"}, // the one Portuguese there is
        {"", "ja_JP.UTF-8", "ja"},    {"", "tr_TR.UTF-8", "tr"},
        {"en", "de_AT.UTF-8", "en"}, // the player's choice
        {"de", "en_GB.UTF-8", "de"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.system);
        // The state is reset for each case, so that the culture chosen by the case before cannot
        // be read as this one's result.
        Localization::ResetState();
        if (*c.stored)
            Engine::PlayerPrefs::SetString("lang:culture", c.stored);
        else
            Engine::PlayerPrefs::DeleteKey("lang:culture");
        setenv("LANG", c.system, 1);
        setenv("LANGUAGE", c.system, 1);
        Plonkett::Core::GameServices::CreateLocalization();
        EXPECT_EQ(Localization::CurrentCulture(), c.expected);
    }
}

TEST_F(GameServicesTest, CreatingAgainFindsTheLiveServices) {
    Plonkett::Core::GameServices::EnsureAll();
    Step();
    const void* first[] = {Plonkett::AppLogic::Instance(), Corvane::Utils::Input::InputManager::Instance(),
                           Plonkett::UI::LoadingOverlay::Instance(), Localization::Instance()};
    Plonkett::Core::GameServices::EnsureAll();
    Step();
    const void* second[] = {Plonkett::AppLogic::Instance(), Corvane::Utils::Input::InputManager::Instance(),
                            Plonkett::UI::LoadingOverlay::Instance(), Localization::Instance()};
    // The null check matters: two missing services would also compare equal.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(first[i], nullptr);
        EXPECT_EQ(first[i], second[i]);
    }
}

} // namespace
