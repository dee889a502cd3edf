// The round's panels walked by the keyboard alone and by the pad alone, in the real game scene: the
// continue offer, the score panel and the versus result each own the focus with their default action
// first (Use a Life, Play Again, Rematch), answer Tab or the D-pad, Enter or A, and the back key; Escape
// in a running round pauses it and the waiting layer then says how to play on.
#include "engine/app/RestingView.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/GameState.h"
#include "game/StatIds.h"
#include "game/states/State_StartAwaitingReady.h"
#include "support/RoundFixture.h"

using namespace Engine;
using namespace Plonkett::Game;
using Corvane::Persistence::StatsData;

namespace {

struct Device {
    const char* name;
    bool pad;
};

class RoundPanelsWalk : public Testing::RoundTest, public ::testing::WithParamInterface<Device> {
protected:
    bool pad() const { return GetParam().pad; }
    /// Tab, or on the pad a round of D-pad presses that visits every button of a row or a small block.
    void Next() {
        // Round a row of up to four buttons and the rows above and below it.
        static constexpr int ROUND[] = {PadButton::DPadRight, PadButton::DPadDown, PadButton::DPadRight,
                                        PadButton::DPadLeft,  PadButton::DPadUp,   PadButton::DPadLeft,
                                        PadButton::DPadLeft,  PadButton::DPadLeft};
        pad() ? PressPad(ROUND[mPadStep++ % std::size(ROUND)]) : PressKey(KeyCode::Tab);
    }
    int mPadStep = 0;
    void Act() { pad() ? PressPad(PadButton::A) : PressKey(KeyCode::Return); }
    void Back() { pad() ? PressPad(PadButton::B) : PressKey(KeyCode::Escape); }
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
    /// Plays by the keys and loses the last puck; true once the state of that name shows.
    bool LoseInto(const std::string& state) {
        PlayByKeys();
        LoseLastPuck();
        return Until([&] { return InState(state); }, 5.0f);
    }
};

TEST_P(RoundPanelsWalk, GameOverContinueScorePanelAndHighScores) {
    StatsData::Set(StatIds::NumOfLives, 2);
    StartRound(GameMode::SinglePlayer);
    logic->GetGameState()->SetPoints(120);
    ASSERT_TRUE(LoseInto("GameSummary"));
    Step(60); // the cards slide in
    GameObject* continuePanel = Flow("GameSummary/Cards/ContinuePanel");
    EXPECT_EQ(Focused(), "Continue") << "Use a Life is the default";
    StaysOn(continuePanel);

    // Use a Life by the keys alone: the round goes on with one life fewer.
    FocusTo("Continue");
    Act();
    ASSERT_TRUE(Until([&] { return InState("AwaitingRestart"); }, 3.0f));
    EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), 1);
    EXPECT_EQ(logic->GetGameState()->Points(), 120);

    // Lost again: No Thanks leads to the score panel, which opens on Play Again.
    ASSERT_TRUE(LoseInto("GameSummary"));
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
    EXPECT_TRUE(InState("GameSummary")) << "the back key closed the table only";

    FocusTo("Restart");
    Act();
    ASSERT_TRUE(Until([&] { return InState("AwaitingRestart"); }, 3.0f));
    EXPECT_EQ(logic->GetGameState()->Points(), 0) << "a new round";
}

TEST_P(RoundPanelsWalk, TheVersusResultOffersARematchAndItsBackKeyLeadsToTheMenu) {
    StartRound(GameMode::LeftVsRight);
    for (bool rematch : {true, false}) {
        logic->GetGameState()->SetVersusPtsRight(2);
        ASSERT_TRUE(LoseInto("VersusGameOver"));
        Step(30);
        EXPECT_EQ(Focused(), "Restart") << "Rematch is the default";
        StaysOn(Flow("VersusGameOver"));
        if (!rematch) break;
        FocusTo("Restart");
        Act();
        ASSERT_TRUE(Until([&] { return InState("AwaitingRestart"); }, 3.0f));
        EXPECT_EQ(logic->GetGameState()->VersusPtsRight(), 0) << "a new match";
    }
    Back();
    EXPECT_TRUE(Until([] { return SceneManager::GetActiveScene()->name() == "MainMenu"; }, 4.0f));
}

TEST_P(RoundPanelsWalk, TheBackKeyInARunningRoundPausesItAndSaysHowToPlayOn) {
    StartRound(GameMode::SinglePlayer);
    PlayByKeys();
    GameObject* note = Flow("AwaitingReady/PausedNote");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->activeInHierarchy());
    EXPECT_FALSE(RestingView::Shown()) << "a running round is drawn at the full rate";
    Back();
    EXPECT_TRUE(InState("AwaitingReady")) << "paused, not back at the menu";
    EXPECT_FALSE(logic->IsMoving());
    Step(30);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GameController");
    EXPECT_TRUE(note->activeInHierarchy());
    const std::string text = note->GetComponentInChildren<Engine::Label>()->text();
    EXPECT_EQ(text.find("Escape") != std::string::npos, !pad()) << text;
    EXPECT_EQ(text.find("Start") != std::string::npos, pad()) << text;
    HoldKeys(false);
    Step(40);
    EXPECT_TRUE(RestingView::FrameIsIdle(runtime.GetSystem<InputSystem>())) << "a paused round rests";
    HoldKeys(true);
    Step();
    EXPECT_FALSE(RestingView::FrameIsIdle(runtime.GetSystem<InputSystem>()))
        << "the keys that resume play bring the full rate in their own frame";
    PlayByKeys();
    EXPECT_FALSE(note->activeInHierarchy()) << "the note goes when play resumes";
    EXPECT_FALSE(RestingView::Shown());
}

INSTANTIATE_TEST_SUITE_P(Devices, RoundPanelsWalk,
                         ::testing::Values(Device{"Keyboard", false}, Device{"Pad", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
