// A store that cannot be written, or a save that fails, is said on the menu, once per run, in the
// player's language.
#include "MenuFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/FileSizeLimit.h"
#include <fstream>

namespace {

class StorageWarning : public Testing::MenuTest {
protected:
    static Engine::GameObject* Dialog() {
        Engine::Scene* menu = Engine::SceneManager::GetSceneByName("MainMenu");
        return menu ? menu->Find("MainMenu/DialogsUI/Dialogs/SimpleMessageOverlay") : nullptr;
    }
    static std::string DialogText(const char* child) {
        Engine::GameObject* g = Dialog() ? Dialog()->Find(child) : nullptr;
        return g ? g->GetComponent<Engine::Label>()->text() : "<missing>";
    }
    static bool DialogShown() { return Dialog() && Dialog()->activeInHierarchy(); }
    /// The menu loaded again, as after a round; the load itself happens at the end of a frame.
    void ReloadMenu() {
        Engine::SceneManager::LoadScene("MainMenu");
        Step();
        ASSERT_TRUE(WaitForScreen(Plonkett::Screens::ScreenType::LevelSelect));
    }
};

TEST_F(StorageWarning, AStoreThatCannotBeWrittenIsSaidOnceAndTheBackKeyClosesIt) {
    OpenMenu();
    EXPECT_FALSE(DialogShown()); // the test's own store is writable

    // The data folder names a file, as a mistyped --data-dir would.
    const std::string file = prefs.dir.file("not-a-folder");
    std::ofstream(file) << "x";
    Engine::PlayerPrefs::Open(file + "/" + Engine::PlayerPrefs::FILE_NAME);
    ASSERT_FALSE(Engine::PlayerPrefs::canSave());
    Step(); // said on the menu that shows, without waiting for the next one
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogText("Card/Title"), Halverd::Localization::Localization::Get("storage_cannotsave_title"));
    EXPECT_NE(DialogText("Card/Title"), "storage_cannotsave_title");

    Key(Engine::KeyCode::Escape);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Current()->ScreenType(),
              Plonkett::Screens::ScreenType::LevelSelect); // the key went to the dialog

    // Back from a round, the menu does not say it again.
    ReloadMenu();
    EXPECT_FALSE(DialogShown());
}

TEST_F(StorageWarning, ASaveThatFailsWhileTheMenuShowsIsSaid) {
    OpenMenu();
    Step();
    ASSERT_FALSE(DialogShown());
    {
        const Testing::FileSizeLimit full(256 * 1024); // a full disk
        Engine::PlayerPrefs::SetString("big", std::string(size_t{2} << 20, 'x'));
        Engine::PlayerPrefs::Save();
        Engine::PlayerPrefs::WaitForSaves();
    }
    Step();
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(DialogText("Card/Message"), Halverd::Localization::Localization::Get("storage_cannotsave_msg"));
}

} // namespace
