// The real main menu answers keys and the pad: a visible focus that Tab, the arrows and the D-pad move,
// Enter or A to press, the back key to return; play starts the round and the round's back key returns.
#include "SceneRegistry.h"
#include "audio/AudioEventEmitter.h"
#include "audio/GameAudio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "localization/Localization.h"
#include "persistence/AppLogic.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "ui/screens/ScreenController.h"
#include <set>

namespace {

using Engine::KeyCode;
using Engine::PadButton;
using Plonkett::Screens::ScreenController;

// Each test starts in the real MainMenu scene with level select already played in, and ends with
// the localization's static state reset so that no language carries over to the next test.
class MainMenuTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        // The scenes are registered first because LoadScene finds them by name.
        Plonkett::Scenes::RegisterAll();
        Engine::SceneManager::LoadScene("MainMenu");
        Step(30); // the level select screen has played in
    }
    void TearDown() override {
        EngineTest::TearDown();
        Halverd::Localization::Localization::ResetState();
    }
    // With nothing focused this gives an empty string, so a lost focus fails as a plain name
    // mismatch instead of a null dereference.
    std::string Focused() const {
        Engine::GameObject* g = Engine::EventSystem::current()->currentSelectedGameObject();
        return g ? g->name() : "";
    }
    std::string ActiveScene() const { return Engine::SceneManager::GetActiveScene()->name(); }
    // As a member it is built before SetUp and destroyed after TearDown, so it is in place for the
    // whole life of the scene.
    Testing::TempPrefs prefs;
};

TEST_F(MainMenuTest, EnterOnLevelSelectStartsTheRoundAndTheRoundsBackKeyReturnsToTheMenu) {
    EXPECT_EQ(ScreenController::CurrentScreenName(), "LevelSelect");
    EXPECT_EQ(Focused(), "Carousel") << "the arrows browse the levels";
    PressKey(KeyCode::Return);
    // The level is stored on the press itself, before the scene changes. The fallback "" differs
    // from "Original", so a missing key fails.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("currentlevelid", ""), "Original");
    EXPECT_EQ(ActiveScene(), "MainMenu"); // held behind the closing curtains
    Step(60);
    ASSERT_EQ(ActiveScene(), "GameController");
    Step(60);
    // The fallbacks here and in the last check are the opposite of the expected value (0 against
    // 1, then 1 against 0), so a key that was never written cannot pass.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("currentscreenid", 0), 1);
    PressKey(KeyCode::Escape);
    Step(90);
    ASSERT_EQ(ActiveScene(), "MainMenu");
    Step(30);
    EXPECT_EQ(ScreenController::CurrentScreenName(), "LevelSelect");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("currentscreenid", 1), 0);
}

TEST_F(MainMenuTest, TabArrowsAndThePadMoveTheFocusAndAPressesTheFocusedButton) {
    ASSERT_EQ(Focused(), "Carousel");
    PressKey(KeyCode::Tab);
    ASSERT_EQ(Focused(), "GameMode");
    PressKey(KeyCode::Tab);
    ASSERT_EQ(Focused(), "Play");
    PressKey(KeyCode::Tab);
    EXPECT_EQ(Focused(), "HighScores") << "Tab steps in reading order";
    PressPad(PadButton::DPadLeft);
    EXPECT_EQ(Focused(), "Play");
    // Shift is injected down and up around the Tab, because PressKey handles a single key. Without
    // the release, later keys would still count as shifted.
    Engine::Input::InjectKey(KeyCode::LeftShift, true);
    PressKey(KeyCode::Tab);
    Engine::Input::InjectKey(KeyCode::LeftShift, false);
    EXPECT_EQ(Focused(), "GameMode");
    PressPad(PadButton::A);
    // The changed mode shows that A reached GameMode, where Shift+Tab had just put the focus; the
    // focused name alone would not prove a press.
    EXPECT_EQ(Plonkett::AppLogic::Instance()->CurrentGameMode(), Plonkett::Game::GameMode::LeftVsRight)
        << "A presses the focused button";
}

TEST_F(MainMenuTest, TheBackKeyOrThePadsBRetracesTheScreensButNotDuringATransition) {
    ScreenController* c = ScreenController::Instance();
    c->ShowScreen(Plonkett::Screens::ScreenType::Settings);
    Step(40);
    c->ShowScreen(Plonkett::Screens::ScreenType::Credits);
    // Two steps leave Credits in its transition, while the 40 used elsewhere let one finish.
    Step(2);
    PressKey(KeyCode::Escape); // Credits is still coming in
    Step(40);
    // Forty steps after the early Escape Credits is still current, so the press was dropped and
    // not kept for later. The B that follows then goes back one screen, to Settings.
    EXPECT_EQ(ScreenController::CurrentScreenName(), "Credits");
    PressPad(PadButton::B);
    Step(40);
    EXPECT_EQ(ScreenController::CurrentScreenName(), "Settings");
    PressKey(KeyCode::Escape);
    Step(40);
    EXPECT_EQ(ScreenController::CurrentScreenName(), "LevelSelect");
}

TEST_F(MainMenuTest, EveryKindOfScreenIsListedAndTheTitlesBackKeyDoesNothing) {
    ScreenController* c = ScreenController::Instance();
    // A set ignores order and repeats, so this compares which kinds exist and not how many screens
    // there are.
    std::set<std::string> kinds;
    for (const Plonkett::Screens::ScreenAbstract* screen : c->Screens())
        kinds.insert(ToString(screen->ScreenType()));
    EXPECT_EQ(kinds, (std::set<std::string>{"Title", "Settings", "Credits", "LevelSelect", "Game"}));
    const Plonkett::Screens::ScreenAbstract* game = c->Find(Plonkett::Screens::ScreenType::Game);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->gameObject()->activeSelf()) << "never shown from the menu";

    c->ShowScreen(Plonkett::Screens::ScreenType::Title);
    Step(40);
    // Checked before the keys go in: during a transition the back key is ignored anyway, and the
    // test would pass for the wrong reason.
    ASSERT_TRUE(c->CurrentScreen()->AcceptingInput());
    PressKey(KeyCode::Escape);
    PressPad(PadButton::B);
    Step(40);
    EXPECT_EQ(ScreenController::CurrentScreenName(), "Title") << "no way leads back from the title";
    EXPECT_EQ(c->History().size(), 1u);
}

// The menu has a piece of its own, a minute and more long, looping on the music group.
TEST_F(MainMenuTest, TheMenuPlaysItsOwnMusicOnTheMusicGroup) {
    // SetUp loaded the menu before this rig existed. The rig is kept across loads and the menu
    // loaded again, so that the music starts with the mixer groups in place.
    Engine::GameObject* rig = Plonkett::GameAudio::Build(); // as the boot's audio task builds it
    ASSERT_NE(rig, nullptr);
    Engine::GameObject::DontDestroyOnLoad(rig);
    Engine::SceneManager::LoadScene("MainMenu");
    Step(2);
    Engine::Scene* menu = Engine::SceneManager::GetSceneByName("MainMenu");
    Engine::GameObject* music = menu ? menu->Find("MainMenu/Music") : nullptr;
    ASSERT_NE(music, nullptr);
    auto* emitter = music->GetComponent<Halverd::AudioSystem::AudioEventEmitter>();
    ASSERT_NE(emitter, nullptr);
    Engine::AudioSource* source = emitter->Source();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_GE(source->clip->length(), 60.0f);
    ASSERT_NE(source->outputAudioMixerGroup.get(), nullptr);
    EXPECT_EQ(source->outputAudioMixerGroup->name(), "Music");
}

} // namespace
