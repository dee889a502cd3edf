// Every text of every menu screen and dialog, and of the round's panels, stays inside its box: in
// every shipped language and the pseudo one (every text about 40 % longer), on a 16:9 and a 19.5:9 screen,
// with texts at their normal size and with the comfort choice of larger text.
// The check lays each shown label out as it is drawn and fails on any whose text leaves its box.
#include "MenuFixture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "persistence/ComfortSettings.h"
#include "support/RoundFixture.h"
#include "ui/LanguageSwitch.h"
#include "ui/overlays/EarnLivesOverlay.h"
#include "ui/overlays/HighScoresOverlay.h"
#include "ui/overlays/QuitOverlay.h"
#include <algorithm>
#include <tuple>

namespace {

using Plonkett::Screens::ScreenType;
using namespace Plonkett::Game;

struct Screen {
    int width, height;
};

std::string PathOf(const Engine::GameObject* g) {
    std::string path = g->name();
    for (const Engine::GameObject* p = g->parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

/// Fails on every shown label of a canvas whose text leaves its box, naming it and its text; `where`
/// names the view.
void ExpectAllFit(const std::string& where) {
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

using Param = std::tuple<const char*, Screen, bool>;

/// The language and screen of the case, set up before the scene loads and after the tables exist.
class FitCase : public ::testing::WithParamInterface<Param> {
protected:
    static void UseScreen() {
        const Screen screen = std::get<1>(GetParam());
        Engine::Screen::SetHeadlessResolution(screen.width, screen.height);
    }
    static void UseLanguage() {
        Plonkett::Core::ComfortSettings::SetLargeText(std::get<2>(GetParam()));
        ASSERT_TRUE(Plonkett::UI::LanguageSwitch::Apply(std::get<0>(GetParam())));
    }
};

class TextFit : public Testing::MenuTest, public FitCase {
protected:
    void SetUp() override { UseScreen(); }
    template <typename T> T* InMenu() {
        return Engine::SceneManager::GetSceneByName("MainMenu")
            ->GetRootGameObjects()
            .front()
            ->GetComponentInChildren<T>(true);
    }
};

class RoundTextFit : public Testing::RoundTest, public FitCase {
protected:
    void SetUp() override { UseScreen(); }
    void Start(GameMode mode) {
        StartRound(mode);
        UseLanguage();
        Step(30);
    }
};

TEST_P(TextFit, EveryMenuScreenAndDialog) {
    OpenMenu();
    UseLanguage();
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
    Tap("SettingsScreen/LanguageButton");
    Step(2);
    ExpectAllFit("language list");
    Key(Engine::KeyCode::Escape);
    Tap("SettingsScreen/Privacy");
    privacy->Fail("offline");
    Step(2);
    ExpectAllFit("privacy message");
    Key(Engine::KeyCode::Escape);
    Tap("SettingsScreen/Controls");
    Step(2);
    ExpectAllFit("controls");
    Key(Engine::KeyCode::Escape);
    Tap("SettingsScreen/Comfort");
    Step(2);
    ExpectAllFit("comfort");
    Key(Engine::KeyCode::Escape);
    Tap("SettingsScreen/Credits");
    ASSERT_TRUE(WaitForScreen(ScreenType::Credits));
    ExpectAllFit("credits");
}

TEST_P(RoundTextFit, TheRoundsPanels) {
    Start(GameMode::SinglePlayer);
    ExpectAllFit("waiting");
    PlayByKeys();
    PressKey(Engine::KeyCode::Escape);
    Step(10);
    ExpectAllFit("paused");
    logic->GetGameState()->SetPoints(12345);
    HoldKeys(false);
    Step(40);
    PlayByKeys();
    LoseLastPuck();
    ASSERT_TRUE(Until([&] { return InState("GameSummary"); }, 5.0f));
    Step(60);
    ExpectAllFit("continue offer");
    PressKey(Engine::KeyCode::Escape);
    Step(120);
    ExpectAllFit("score panel");
}

TEST_P(RoundTextFit, TheVersusResult) {
    Start(GameMode::LeftVsRight);
    logic->GetGameState()->SetVersusPtsRight(2);
    PlayByKeys();
    LoseLastPuck();
    ASSERT_TRUE(Until([&] { return InState("VersusGameOver"); }, 5.0f));
    Step(30);
    ExpectAllFit("versus result");
}

const auto CASES =
    ::testing::Combine(::testing::Values("en", "de", "fr", "es", "it", "pt-BR", "pl", "tr", "ja", "pseudo"),
                       ::testing::Values(Screen{1280, 720}, Screen{2340, 1080}), ::testing::Bool());
std::string CaseName(const ::testing::TestParamInfo<Param>& info) {
    const Screen s = std::get<1>(info.param);
    std::string culture = std::get<0>(info.param);
    std::replace(culture.begin(), culture.end(), '-', '_'); // test names take letters, digits and '_'
    return culture + "_" + std::to_string(s.width) + "x" + std::to_string(s.height) +
           (std::get<2>(info.param) ? "_LargeText" : "");
}
INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, TextFit, CASES, CaseName);
INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, RoundTextFit, CASES, CaseName);

} // namespace
