// Every menu screen and dialog walked by the keyboard alone and by the pad alone, in the real menu: each
// opens on its default action, the focus never leaves an open dialog or page, Enter (A) acts, Escape (B)
// leaves, and the focus comes back to the button that opened it.
#include "MenuFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusScope.h"
#include "persistence/AppLogic.h"
#include "persistence/ComfortSettings.h"
#include <vector>

namespace {

using Engine::KeyCode;
using Engine::PadButton;
using Plonkett::Screens::ScreenType;

/// One device's keys: the move that steps to the next element (Tab, or a D-pad direction chosen per
/// step), the press and the way back.
struct Device {
    const char* name;
    bool pad;
};

class MenuWalk : public Testing::MenuTest, public ::testing::WithParamInterface<Device> {
protected:
    bool pad() const { return GetParam().pad; }
    static Engine::GameObject* FocusedObject() {
        return Engine::EventSystem::current()->currentSelectedGameObject();
    }
    static std::string Focused() {
        Engine::GameObject* g = FocusedObject();
        return g ? g->name() : "none";
    }
    void Act() { pad() ? PressPad(PadButton::A) : Key(KeyCode::Return); }
    void Leave() { pad() ? PressPad(PadButton::B) : Key(KeyCode::Escape); }
    /// Steps the focus until `name` holds it: Tab on the keyboard, the D-pad presses `padPath` on the pad
    /// (the last one repeated). Every element passed on the way must lie under `within`.
    void FocusTo(const std::string& name, std::vector<int> padPath, Engine::GameObject* within) {
        std::string path = Focused();
        for (size_t i = 0; i < 12 && Focused() != name; ++i) {
            if (pad())
                PressPad(padPath[std::min(i, padPath.size() - 1)]);
            else
                Key(KeyCode::Tab);
            path += " > " + Focused();
            ASSERT_TRUE(Inside(FocusedObject(), within)) << "the focus left the page: " << path;
        }
        ASSERT_EQ(Focused(), name) << path;
    }
    static bool Inside(const Engine::GameObject* g, const Engine::GameObject* root) {
        for (; g; g = g->parent())
            if (g == root) return true;
        return false;
    }
    static Engine::GameObject* Dialog(const char* name) {
        Engine::Scene* menu = Engine::SceneManager::GetSceneByName("MainMenu");
        return menu ? menu->Find(std::string("MainMenu/DialogsUI/Dialogs/") + name) : nullptr;
    }
    /// A dialog that opened on `first`: moving around stays inside it; the way out closes it.
    void WalkDialog(Engine::GameObject* dialog, const std::string& first) {
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->activeInHierarchy());
        EXPECT_EQ(Focused(), first);
        for (int i = 0; i < 4; ++i) {
            pad() ? PressPad(i % 2 ? PadButton::DPadRight : PadButton::DPadUp) : Key(KeyCode::Tab);
            EXPECT_TRUE(Inside(FocusedObject(), dialog)) << Focused() << " is behind the dialog";
        }
    }
};

TEST_P(MenuWalk, LevelSelectAndItsDialogs) {
    OpenMenu();
    Engine::GameObject* screen = Find("LevelSelectScreen");
    ASSERT_EQ(Focused(), "Carousel");

    // The quit question: it opens on Quit, and nothing behind it moves or starts a round.
    Leave();
    Step();
    WalkDialog(Dialog("QuitOverlay"), "Quit");
    FocusTo("Close", {PadButton::DPadLeft}, Dialog("QuitOverlay"));
    Act();
    EXPECT_FALSE(Dialog("QuitOverlay")->activeSelf());
    EXPECT_EQ(Focused(), "Carousel");
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "MainMenu");
    EXPECT_EQ(Plonkett::AppLogic::Instance()->CurrentGameMode(), Plonkett::Game::GameMode::SinglePlayer);

    // Extra lives and the high scores: each opens on Close and gives the focus back to its button.
    FocusTo("MoreLives", {PadButton::DPadDown, PadButton::DPadLeft, PadButton::DPadUp}, screen);
    Act();
    Step();
    WalkDialog(Dialog("EarnLivesOverlay"), "Close");
    Leave();
    EXPECT_FALSE(Dialog("EarnLivesOverlay")->activeSelf());
    EXPECT_EQ(Focused(), "MoreLives");
    FocusTo("HighScores", {PadButton::DPadDown, PadButton::DPadRight}, screen);
    Act();
    Step();
    WalkDialog(Dialog("HighScoresOverlay"), "Close");
    // The walk ends right of Close, on Import, which shares its row.
    FocusTo("Close", {PadButton::DPadLeft}, Dialog("HighScoresOverlay"));
    Act();
    EXPECT_FALSE(Dialog("HighScoresOverlay")->activeSelf());
    EXPECT_EQ(Focused(), "HighScores");
}

TEST_P(MenuWalk, SettingsItsPagesAndCredits) {
    OpenMenu();
    FocusTo("Settings", {PadButton::DPadDown, PadButton::DPadRight}, Find("LevelSelectScreen"));
    Act();
    ASSERT_TRUE(WaitForScreen(ScreenType::Settings));
    Engine::GameObject* screen = Find("SettingsScreen");
    EXPECT_EQ(Focused(), "MusicSlider");

    // The privacy message: modal, Close first, and the focus returns to Privacy.
    FocusTo("Privacy",
            {PadButton::DPadDown, PadButton::DPadDown, PadButton::DPadDown, PadButton::DPadDown,
             PadButton::DPadRight, PadButton::DPadUp},
            screen);
    Act();
    privacy->Fail("offline");
    Step(2);
    Engine::GameObject* message = Find("SettingsScreen/PrivacyMessage");
    WalkDialog(message, "Close");
    Act();
    EXPECT_FALSE(message->activeSelf());
    EXPECT_EQ(Focused(), "Privacy");

    // The Controls page: it opens on its first key button and Escape (B) closes it.
    FocusTo("Controls", {PadButton::DPadDown, PadButton::DPadLeft, PadButton::DPadUp, PadButton::DPadDown},
            screen);
    Act();
    Step();
    Engine::GameObject* controls = Find("SettingsScreen/ControlsOverlay");
    WalkDialog(controls, "Key");
    Leave();
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_EQ(Focused(), "Controls");

    // The Comfort page: it opens on its first switch, the press switches it, and B closes the page.
    FocusTo("Comfort", {PadButton::DPadRight, PadButton::DPadDown, PadButton::DPadUp}, screen);
    Act();
    Step();
    Engine::GameObject* comfort = Find("SettingsScreen/ComfortOverlay");
    WalkDialog(comfort, "comfort_reduce_motion");
    FocusTo("comfort_reduce_motion", {PadButton::DPadUp}, comfort);
    const bool before = Plonkett::Core::ComfortSettings::ReduceMotion();
    Act();
    Step();
    EXPECT_NE(Plonkett::Core::ComfortSettings::ReduceMotion(), before);
    Leave();
    EXPECT_FALSE(comfort->activeSelf());
    EXPECT_EQ(Focused(), "Comfort");

    FocusTo("Credits", {PadButton::DPadRight, PadButton::DPadDown}, screen);
    Act();
    ASSERT_TRUE(WaitForScreen(ScreenType::Credits));
    EXPECT_TRUE(Inside(FocusedObject(), Find("CreditsScreen")));
    Leave();
    ASSERT_TRUE(WaitForScreen(ScreenType::Settings));
    Leave();
    ASSERT_TRUE(WaitForScreen(ScreenType::LevelSelect));
    EXPECT_EQ(Focused(), "Carousel");
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuWalk, ::testing::Values(Device{"Keyboard", false}, Device{"Pad", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Settings' Back, then Credits a moment later while Settings is still playing out: only one screen is
// shown at the end, and it takes input alone.
using ScreenChange = Testing::MenuTest;

TEST_F(ScreenChange, QuickTapsDuringAScreenChangeDoNotStackScreens) {
    OpenMenu();
    Tap("LevelSelectScreen/TopRight/Settings");
    ASSERT_TRUE(WaitForScreen(ScreenType::Settings));
    Tap("SettingsScreen/Back");
    Step(4);
    Tap("SettingsScreen/Credits");
    Step(90);
    EXPECT_TRUE(Shown("LevelSelectScreen"));
    EXPECT_FALSE(Shown("CreditsScreen"));
    EXPECT_FALSE(Shown("SettingsScreen"));
    EXPECT_EQ(Plonkett::Screens::ScreenController::CurrentScreenName(), "LevelSelect");
}

} // namespace
