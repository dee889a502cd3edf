// Every text of every menu screen and dialog, and of the round's panels, stays inside its box: in
// English, German and the pseudo language (every text about 40 % longer), on a 16:9 and a 19.5:9 screen.
// The check lays each shown label out as it is drawn and fails on any whose text leaves its box.
#include "MenuFixture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "fsm/BasicFSM.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/Puck.h"
#include "game/states/State_GameSummary.h"
#include "game/states/State_StartAwaitingReady.h"
#include "game/states/State_VersusGameOver.h"
#include "persistence/AppLogic.h"
#include "persistence/PlayerPrefIds.h"
#include "ui/LanguageSwitch.h"
#include "ui/overlays/EarnLivesOverlay.h"
#include "ui/overlays/HighScoresOverlay.h"
#include "ui/overlays/QuitOverlay.h"
#include "ui/screens/LevelSelectScreen.h"
#include "ui/screens/SettingsScreen.h"
#include <tuple>

namespace {

using Plonkett::Screens::ScreenType;
using namespace Plonkett::Game;

struct Screen {
    int width, height;
};

class TextFit : public Testing::MenuTest,
                public ::testing::WithParamInterface<std::tuple<const char*, Screen>> {
protected:
    void SetUp() override {
        const Screen screen = std::get<1>(GetParam());
        Engine::Screen::SetHeadlessResolution(screen.width, screen.height);
    }
    void Language() { ASSERT_TRUE(Plonkett::UI::LanguageSwitch::Apply(std::get<0>(GetParam()))); }

    static std::string PathOf(const Engine::GameObject* g) {
        std::string path = g->name();
        for (const Engine::GameObject* p = g->parent(); p; p = p->parent())
            path = p->name() + "/" + path;
        return path;
    }
    /// Every shown label of a canvas whose text leaves its box, as "path: text"; `where` names the view.
    static void ExpectAllFit(const std::string& where) {
        std::vector<std::string> out;
        for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i)
            for (Engine::GameObject* root : Engine::SceneManager::GetSceneAt(i)->GetRootGameObjects())
                for (Engine::Label* label : root->GetComponentsInChildren<Engine::Label>(false)) {
                    if (!label->isActiveAndEnabled() || label->text().empty() || label->m_Size.x <= 0.0f ||
                        label->m_Size.y <= 0.0f || !label->GetComponentInParent<Engine::Canvas>())
                        continue;
                    // As the renderer lays it out: one pixel per unit of the screen, at the label's scale.
                    const float scale = label->transform().lossyScale().y;
                    const auto& layout = label->Layout(Engine::Label::RasterPixelsPerUnit(1.0f, scale));
                    if (!layout.Fits()) out.push_back(PathOf(label->gameObject()) + ": " + label->text());
                }
        EXPECT_TRUE(out.empty()) << where << ":\n" << ::testing::PrintToString(out);
    }
    GameLogic* logic = nullptr;
    void StartRound(GameMode mode) {
        Engine::PlayerPrefs::SetString(Plonkett::PlayerPrefIds::CurrentLevelId, "Original");
        Engine::SceneManager::LoadScene("GameController");
        ASSERT_TRUE(
            runtime.RunUntil([] { return GameLogic::Instance() && GameLogic::Instance()->inited(); }, 30));
        logic = GameLogic::Instance();
        Plonkett::AppLogic::Instance()->SetCurrentGameMode(mode);
        Language();
        Step(30);
    }
    bool In(const std::string& state) const {
        return logic->m_StateMachine->CurrentState()->gameObject()->name() == state;
    }
    /// The two hold keys hold both zones until play runs.
    void Play() {
        Engine::Input::InjectKey(Engine::KeyCode::D, true);
        Engine::Input::InjectKey(Engine::KeyCode::LeftArrow, true);
        ASSERT_TRUE(runtime.RunUntil([&] { return logic->IsMoving(); }, 300));
    }
    /// The last puck is lost on the left; the keys are let go.
    void Lose() {
        if (!logic->IsMoving()) { // paused: let go, and hold again
            Engine::Input::InjectKey(Engine::KeyCode::D, false);
            Engine::Input::InjectKey(Engine::KeyCode::LeftArrow, false);
            Step(40);
            Play();
        }
        Puck* puck = logic->ActivePucks().front();
        puck->ForcePosition({-5, 0, 0});
        logic->OnPuckEnteredEndZone(puck);
        Engine::Input::InjectKey(Engine::KeyCode::D, false);
        Engine::Input::InjectKey(Engine::KeyCode::LeftArrow, false);
    }
    template <typename T> T* InMenu() {
        return Engine::SceneManager::GetSceneByName("MainMenu")
            ->GetRootGameObjects()
            .front()
            ->GetComponentInChildren<T>(true);
    }
};

TEST_P(TextFit, EveryMenuScreenAndDialog) {
    OpenMenu();
    Language();
    Step(2);
    ExpectAllFit("level select");
    InMenu<Plonkett::UI::Overlays::QuitOverlay>()->Show();
    Step(20);
    ExpectAllFit("quit dialog");
    InMenu<Plonkett::UI::Overlays::QuitOverlay>()->Hide();
    InMenu<Plonkett::UI::Overlays::EarnLivesOverlay>()->Show();
    Step(20);
    ExpectAllFit("extra lives");
    InMenu<Plonkett::UI::Overlays::EarnLivesOverlay>()->Hide();
    InMenu<Plonkett::UI::Overlays::HighScoresOverlay>()->Show(GameLevelId::Original);
    Step(20);
    ExpectAllFit("high scores");
    InMenu<Plonkett::UI::Overlays::HighScoresOverlay>()->Hide();

    Tap("LevelSelectScreen/TopRight/Settings");
    ASSERT_TRUE(WaitForScreen(ScreenType::Settings));
    ExpectAllFit("settings");
    Tap("SettingsScreen/Privacy");
    privacy->Fail("offline");
    Step(2);
    ExpectAllFit("privacy message");
    Key(Engine::KeyCode::Escape);
    Tap("SettingsScreen/Controls");
    Step(2);
    ExpectAllFit("controls");
    Key(Engine::KeyCode::Escape);
    Tap("SettingsScreen/Credits");
    ASSERT_TRUE(WaitForScreen(ScreenType::Credits));
    ExpectAllFit("credits");
}

TEST_P(TextFit, TheRoundsPanels) {
    StartRound(GameMode::SinglePlayer);
    ExpectAllFit("waiting");
    Play();
    Key(Engine::KeyCode::Escape);
    Step(10);
    ExpectAllFit("paused");
    logic->GetGameState()->SetPoints(12345);
    Lose();
    ASSERT_TRUE(runtime.RunUntil([&] { return In("GameSummary"); }, 300));
    Step(60);
    ExpectAllFit("continue offer");
    Key(Engine::KeyCode::Escape);
    Step(120);
    ExpectAllFit("score panel");
}

TEST_P(TextFit, TheVersusResult) {
    StartRound(GameMode::LeftVsRight);
    logic->GetGameState()->SetVersusPtsRight(2);
    Play();
    Lose();
    ASSERT_TRUE(runtime.RunUntil([&] { return In("VersusGameOver"); }, 300));
    Step(30);
    ExpectAllFit("versus result");
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, TextFit,
                         ::testing::Combine(::testing::Values("en", "de", "pseudo"),
                                            ::testing::Values(Screen{1280, 720}, Screen{2340, 1080})),
                         [](const auto& info) {
                             const Screen s = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param)) + "_" + std::to_string(s.width) +
                                    "x" + std::to_string(s.height);
                         });

} // namespace
