// The round's panels walked by the keyboard alone and by the pad alone, in the real game scene: the
// continue offer, the score panel and the versus result each own the focus with their default action
// first (Use a Life, Play Again, Rematch), answer Tab or the D-pad, Enter or A, and the back key; Escape
// in a running round pauses it and the waiting layer then says how to play on.
#include "SceneRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "fsm/BasicFSM.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/Puck.h"
#include "game/StatIds.h"
#include "game/states/State_GamePlay.h"
#include "game/states/State_GameSummary.h"
#include "game/states/State_StartAwaitingReady.h"
#include "game/states/State_VersusGameOver.h"
#include "persistence/AppLogic.h"
#include "persistence/PlayerPrefIds.h"
#include "persistence/StatsData.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace Engine;
using namespace Plonkett::Game;
using Corvane::Persistence::StatsData;

namespace {

struct Device {
    const char* name;
    bool pad;
};

class RoundPanelsWalk : public Testing::EngineTest, public ::testing::WithParamInterface<Device> {
protected:
    Testing::TempPrefs prefs;
    GameLogic* logic = nullptr;

    RoundPanelsWalk() { Services::SetRemoteConfig(std::make_unique<Doubles::FakeRemoteConfig>()); }
    ~RoundPanelsWalk() override {
        runtime.scenes().UnloadEverything();
        Services::Reset();
        StatsData::ForgetModels();
    }
    bool pad() const { return GetParam().pad; }
    void Start(GameMode mode) {
        PlayerPrefs::SetString(Plonkett::PlayerPrefIds::CurrentLevelId, "Original");
        Plonkett::Scenes::RegisterAll();
        SceneManager::LoadScene("GameController");
        ASSERT_TRUE(
            runtime.RunUntil([] { return GameLogic::Instance() && GameLogic::Instance()->inited(); }, 30));
        logic = GameLogic::Instance();
        Plonkett::AppLogic::Instance()->SetCurrentGameMode(mode);
    }
    template <typename T> bool In() const {
        return dynamic_cast<T*>(logic->m_StateMachine->CurrentState()) != nullptr;
    }
    template <typename F> bool Until(F done, float seconds) {
        return runtime.RunUntil(done, static_cast<int>(seconds * 60.0f));
    }
    /// The two hold keys (D and Left) hold both zones; the count-down runs into play.
    void PlayByKeys() {
        Input::InjectKey(KeyCode::D, true);
        Input::InjectKey(KeyCode::LeftArrow, true);
        ASSERT_TRUE(Until([&] { return In<State_GamePlay>(); }, 5.0f));
    }
    void ReleaseKeys() {
        Input::InjectKey(KeyCode::D, false);
        Input::InjectKey(KeyCode::LeftArrow, false);
        Step(40); // a released key keeps its paddle for half a second
    }
    /// The last puck is lost on the left half.
    void LosePuck() {
        while (logic->ActivePucks().size() > 1)
            logic->RemovePuck(logic->ActivePucks().back());
        Puck* puck = logic->ActivePucks().front();
        puck->ForcePosition({-5, 0, 0});
        logic->OnPuckEnteredEndZone(puck);
    }
    void Press(KeyCode key) {
        Input::InjectKey(key, true);
        Step();
        Input::InjectKey(key, false);
        Step();
    }
    void PressPad(int button) {
        Input::InjectPadButton(0, button, true);
        Step();
        Input::InjectPadButton(0, button, false);
        Step();
    }
    /// Tab, or on the pad a round of D-pad presses that visits every button of a row or a small block.
    void Next() {
        static constexpr int ROUND[] = {PadButton::DPadRight, PadButton::DPadDown, PadButton::DPadRight,
                                        PadButton::DPadLeft,  PadButton::DPadUp,   PadButton::DPadLeft};
        pad() ? PressPad(ROUND[mPadStep++ % 6]) : Press(KeyCode::Tab);
    }
    int mPadStep = 0;
    void Act() { pad() ? PressPad(PadButton::A) : Press(KeyCode::Return); }
    void Back() { pad() ? PressPad(PadButton::B) : Press(KeyCode::Escape); }
    static GameObject* FocusedObject() { return EventSystem::current()->currentSelectedGameObject(); }
    static std::string Focused() {
        GameObject* g = FocusedObject();
        return g ? g->name() : "none";
    }
    GameObject* Flow(const std::string& path) const {
        return logic->gameObject()->scene()->Find("GameController/FlowUI/RoundStates/" + path);
    }
    static bool Inside(const GameObject* g, const GameObject* root) {
        for (; g; g = g->parent())
            if (g == root) return true;
        return false;
    }
    /// Moves around the panel: the focus stays on it.
    void StaysOn(GameObject* panel) {
        for (int i = 0; i < 4; ++i) {
            Next();
            EXPECT_TRUE(Inside(FocusedObject(), panel)) << Focused() << " is not on " << panel->name();
        }
    }
    void FocusTo(const std::string& name) {
        std::string path = Focused();
        mPadStep = 0;
        for (int i = 0; i < 12 && Focused() != name; ++i) {
            Next();
            path += " > " + Focused();
        }
        ASSERT_EQ(Focused(), name) << path;
    }
};

TEST_P(RoundPanelsWalk, GameOverContinueScorePanelAndHighScores) {
    StatsData::Set(StatIds::NumOfLives, 2);
    Start(GameMode::SinglePlayer);
    PlayByKeys();
    logic->GetGameState()->SetPoints(120);
    LosePuck();
    ReleaseKeys();
    ASSERT_TRUE(Until([&] { return In<State_GameSummary>(); }, 5.0f));
    Step(60); // the cards slide in
    GameObject* continuePanel = Flow("GameSummary/Cards/ContinuePanel");
    EXPECT_EQ(Focused(), "Continue") << "Use a Life is the default";
    StaysOn(continuePanel);

    // Use a Life by the keys alone: the round goes on with one life fewer.
    FocusTo("Continue");
    Act();
    ASSERT_TRUE(Until([&] { return In<State_StartAwaitingReady>(); }, 3.0f));
    EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), 1);
    EXPECT_EQ(logic->GetGameState()->Points(), 120);

    // Lost again: No Thanks leads to the score panel, which opens on Play Again.
    PlayByKeys();
    LosePuck();
    ReleaseKeys();
    ASSERT_TRUE(Until([&] { return In<State_GameSummary>(); }, 5.0f));
    Step(60);
    FocusTo("Cancel");
    Act();
    GameObject* scorePanel = Flow("GameSummary/Cards/ScorePanel");
    ASSERT_TRUE(scorePanel->activeInHierarchy());
    Step();
    EXPECT_EQ(Focused(), "Restart") << "Play Again is the default";
    StaysOn(scorePanel);

    // The high scores over the panel, closed by the back key, give the focus back.
    FocusTo("HighScores");
    Act();
    Step();
    GameObject* table =
        logic->gameObject()->scene()->Find("GameController/DialogsUI/Dialogs/HighScoresOverlay");
    ASSERT_TRUE(table->activeInHierarchy());
    EXPECT_EQ(Focused(), "Close");
    StaysOn(table);
    Back();
    EXPECT_FALSE(table->activeSelf());
    EXPECT_EQ(Focused(), "HighScores");
    EXPECT_TRUE(In<State_GameSummary>()) << "the back key closed the table only";

    FocusTo("Restart");
    Act();
    ASSERT_TRUE(Until([&] { return In<State_StartAwaitingReady>(); }, 3.0f));
    EXPECT_EQ(logic->GetGameState()->Points(), 0) << "a new round";
}

TEST_P(RoundPanelsWalk, TheVersusResultOffersARematchAndItsBackKeyLeadsToTheMenu) {
    Start(GameMode::LeftVsRight);
    logic->GetGameState()->SetVersusPtsRight(2);
    PlayByKeys();
    LosePuck();
    ReleaseKeys();
    ASSERT_TRUE(Until([&] { return In<State_VersusGameOver>(); }, 3.0f));
    Step(30);
    EXPECT_EQ(Focused(), "Restart") << "Rematch is the default";
    StaysOn(Flow("VersusGameOver"));
    FocusTo("Restart");
    Act();
    ASSERT_TRUE(Until([&] { return In<State_StartAwaitingReady>(); }, 3.0f));
    EXPECT_EQ(logic->GetGameState()->VersusPtsRight(), 0) << "a new match";

    logic->GetGameState()->SetVersusPtsRight(2);
    PlayByKeys();
    LosePuck();
    ReleaseKeys();
    ASSERT_TRUE(Until([&] { return In<State_VersusGameOver>(); }, 3.0f));
    Step(30);
    Back();
    EXPECT_TRUE(Until([] { return SceneManager::GetActiveScene()->name() == "MainMenu"; }, 4.0f));
}

TEST_P(RoundPanelsWalk, TheBackKeyInARunningRoundPausesItAndSaysHowToPlayOn) {
    Start(GameMode::SinglePlayer);
    PlayByKeys();
    GameObject* note = Flow("AwaitingReady/PausedNote");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->activeInHierarchy());
    Back();
    EXPECT_TRUE(In<State_StartAwaitingReady>()) << "paused, not back at the menu";
    EXPECT_FALSE(logic->IsMoving());
    Step(30);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GameController");
    EXPECT_TRUE(note->activeInHierarchy());
    ReleaseKeys();
    PlayByKeys();
    EXPECT_FALSE(note->activeInHierarchy()) << "the note goes when play resumes";
}

INSTANTIATE_TEST_SUITE_P(Devices, RoundPanelsWalk,
                         ::testing::Values(Device{"Keyboard", false}, Device{"Pad", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
