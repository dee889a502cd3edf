// A stored profile that cannot be read is said on the menu once, in the player's language, and the
// back key closes the message.
#include "ui/overlays/ProfileResetNotice.h"
#include "MenuFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "ui/overlays/SimpleMessageOverlay.h"

namespace {

// The fixture has the same name as the component under test, so inside it the component must be
// written with its full namespace.
class ProfileResetNotice : public Testing::MenuTest {
protected:
    // Each step of the lookup may come up empty, and the result is then null.
    static Engine::GameObject* Dialog() {
        Engine::Scene* menu = Engine::SceneManager::GetSceneByName("MainMenu");
        Engine::GameObject* dialogs = menu ? menu->Find("MainMenu/DialogsUI/Dialogs") : nullptr;
        auto* notice =
            dialogs ? dialogs->GetComponent<Plonkett::UI::Overlays::ProfileResetNotice>() : nullptr;
        return notice && notice->m_Message ? notice->m_Message->gameObject() : nullptr;
    }
    static std::string DialogText(const char* child) {
        Engine::GameObject* g = Dialog() ? Dialog()->Find(child) : nullptr;
        return g ? g->GetComponent<Engine::Label>()->text() : "<missing>";
    }
    static bool DialogShown() { return Dialog() && Dialog()->activeInHierarchy(); }
};

TEST_F(ProfileResetNotice, AProfileThatCannotBeReadIsSaidOnceInThePlayersLanguage) {
    // Stored before the menu opens, so that the notice meets the unreadable profile as the scene
    // loads.
    Engine::PlayerPrefs::SetString("stats_default", "bm90IGpzb24="); // "not json"
    Engine::PlayerPrefs::Save();
    OpenMenu();
    ASSERT_TRUE(DialogShown());
    using Halverd::Localization::Localization;
    EXPECT_EQ(DialogText("Card/Title"), Localization::Get("profile_reset_title"));
    // The check above would also hold if both sides were the bare key; this one demands a real
    // text.
    EXPECT_NE(DialogText("Card/Title"), "profile_reset_title");
    // A search, not an equality, so the message may hold more than this sentence.
    EXPECT_NE(DialogText("Card/Message").find(Localization::Get("profile_reset_msg")), std::string::npos);

    Key(Engine::KeyCode::Escape);
    EXPECT_FALSE(DialogShown());
    // Loading the scene anew gives the notice a second chance to appear.
    Engine::SceneManager::LoadScene("MainMenu");
    Step();
    ASSERT_TRUE(WaitForScreen(Plonkett::Screens::ScreenType::LevelSelect));
    EXPECT_FALSE(DialogShown()) << "said once";
}

TEST_F(ProfileResetNotice, AReadableProfileSaysNothing) {
    OpenMenu();
    // DialogShown is also false when the dialog is missing, so its existence is asserted first.
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(DialogShown());
}

} // namespace
