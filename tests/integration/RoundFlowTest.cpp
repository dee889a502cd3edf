// The round's flow through the real game and level scenes: fingers on the touch zones, the count-down,
// play, the end of a round with its summary panels, continues, unlock reveals, versus points and the
// pause on focus loss. Every frame is stepped with the fixed frame time.
#include "SceneRegistry.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HouseAdService.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/platform/doubles/FakeStoreReview.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "fsm/BasicFSM.h"
#include "game/ConstantGameUI.h"
#include "game/GameLevelDefinition.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/LevelRevealThumbnail.h"
#include "game/Puck.h"
#include "game/StatIds.h"
#include "game/SummaryContinuePanel.h"
#include "game/SummaryScorePanel.h"
#include "game/TouchTracker.h"
#include "game/states/State_GamePlay.h"
#include "game/states/State_GameSummary.h"
#include "game/states/State_StartAwaitingReady.h"
#include "game/states/State_StartCountDown.h"
#include "game/states/State_Unlocks.h"
#include "game/states/State_VersusGameOver.h"
#include "game/states/State_VersusPlayerScored.h"
#include "localization/DateText.h"
#include "persistence/AppLogic.h"
#include "persistence/PlayerPrefIds.h"
#include "persistence/StatsData.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "ui/LoadingOverlay.h"
#include "ui/overlays/EarnLivesOverlay.h"
#include "ui/overlays/HighScoresOverlay.h"
#include "ui/overlays/QuitOverlay.h"

using namespace Engine;
using namespace Plonkett::Game;
using Corvane::Persistence::StatsData;
using Corvane::Utils::BasicFSM::BasicFSMState;
using Plonkett::UI::Overlays::EarnLivesOverlay;
using Plonkett::UI::Overlays::HighScoresOverlay;

namespace {

// Drives rounds with injected touches and keys, then checks the state machine's current state,
// what the panels show and what the stats hold. Start loads the game scene, Play holds both zones
// through the count-down, and the losing helpers report a puck lost directly, so the outcome does
// not hang on where the puck happens to fly. Conditions are reached by stepping frames up to a
// limit, so a state that is not reached fails a test instead of hanging it. Stats and services are
// process-wide, so the fixture clears them, and tests that loop over cases unload the scenes
// between passes.
constexpr int LEFT = 1, RIGHT = 2;

// Holds the temporary preferences and the helpers the tests share. Helpers that use ASSERT return
// only from themselves on failure, so the calling test carries on after them.
class RoundFlow : public Testing::EngineTest {
protected:
    Testing::TempPrefs prefs;
    // Null until Start has run. Unloading the scenes ends its use, and the next Start fetches the
    // new instance.
    GameLogic* logic = nullptr;

    RoundFlow() { Services::SetRemoteConfig(std::make_unique<Doubles::FakeRemoteConfig>()); }
    ~RoundFlow() override {
        // The scenes go first, while the services their objects may use are still installed; the
        // cached stats models are dropped last so the next test does not inherit them.
        runtime.scenes().UnloadEverything();
        Services::Reset();
        StatsData::ForgetModels();
    }
    void Start(GameMode mode = GameMode::SinglePlayer) {
        // Written before the scene load, so the level choice is already in place when the game
        // scene starts.
        PlayerPrefs::SetString(Plonkett::PlayerPrefIds::CurrentLevelId, "Original");
        Plonkett::Scenes::RegisterAll();
        SceneManager::LoadScene("GameController");
        ASSERT_TRUE(
            runtime.RunUntil([] { return GameLogic::Instance() && GameLogic::Instance()->inited(); }, 30));
        logic = GameLogic::Instance();
        Plonkett::AppLogic::Instance()->SetCurrentGameMode(mode);
    }
    template <typename T> T* Find() const {
        // Searches from the parent of the logic's object and includes inactive objects, because
        // panels and overlays have to be found while they are closed.
        return logic->gameObject()->parent()->GetComponentInChildren<T>(true);
    }
    BasicFSMState* Current() const { return logic->m_StateMachine->CurrentState(); }
    // A type test on the current state, which tells nothing about which object it is; a test that
    // needs a different state of the same type has to compare pointers as well.
    template <typename T> bool In() const { return dynamic_cast<T*>(Current()) != nullptr; }
    /// Runs frames until the condition holds; false after `seconds` of game time.
    template <typename F> bool Until(F done, float seconds = 10.0f) {
        // Converts game time to frames at 60 a second: 3.0 seconds become 180 frames, and a
        // fraction of a frame is cut off.
        return runtime.RunUntil(done, static_cast<int>(seconds * 60.0f));
    }
    // Takes x as a fraction of the screen width and stays at half height, so the touch points fit
    // whatever screen size the runtime has.
    Vector2 Zone(float x) const { return {Screen::width() * x, Screen::height() * 0.5f}; }
    // The finger number doubles as the side: LEFT touches at a quarter of the width, RIGHT at
    // three quarters. Lift uses the same points.
    void Hold(int finger) { Input::InjectTouchDown(finger, Zone(finger == LEFT ? 0.25f : 0.75f)); }
    void Lift(int finger) { Input::InjectTouchUp(finger, Zone(finger == LEFT ? 0.25f : 0.75f)); }
    /// Holds both zones and runs through the count-down into play.
    void Play() {
        // Both fingers stay down when this returns, so a test that plays another round calls
        // ReleaseFingers first.
        Hold(LEFT);
        Hold(RIGHT);
        ASSERT_TRUE(Until([&] { return In<State_GamePlay>(); }, 5.0f));
    }
    /// Loses the last puck of the round (its death plays out) with these numbers on the board.
    void LoseRound(int points, int obstacles = 0) {
        // The numbers are set before the puck is lost, so the states that follow the round find
        // them in place.
        logic->GetGameState()->SetPoints(points);
        logic->GetGameState()->SetObstaclesPassed(obstacles);
        // Extra pucks are removed first, since the round ends with the last one; at least one puck
        // has to be in play when this is called.
        while (logic->ActivePucks().size() > 1)
            logic->RemovePuck(logic->ActivePucks().back());
        logic->OnPuckEnteredEndZone(logic->ActivePucks().front());
        // Returns as soon as play is left, which may be in the unlock reveal or in the summary,
        // depending on the obstacles passed.
        ASSERT_TRUE(Until([&] { return !In<State_GamePlay>(); }, 5.0f));
    }
    void ReleaseFingers() {
        Lift(LEFT);
        Lift(RIGHT);
        // The release gets a frame of its own, so a Hold that follows counts as a new press.
        Step();
    }
    /// Plays into the summary of a lost round.
    State_GameSummary* ToSummary(int points = 100) {
        Play();
        // No obstacles are passed, so no level is unlocked on the way and the summary is due
        // within a second.
        LoseRound(points);
        EXPECT_TRUE(Until([&] { return In<State_GameSummary>(); }, 1.0f));
        // Null if the round ended in another state.
        return dynamic_cast<State_GameSummary*>(Current());
    }
    /// Plays a versus match that the left side wins by its third point; true once the result shows.
    bool ToVersusResult() {
        // Starting from two points, the one point scored below makes the third, which ends the
        // match.
        logic->GetGameState()->SetVersusPtsLeft(2);
        Play();
        Puck* puck = logic->ActivePucks().front();
        // Lost on the right half, so the point goes to the left side.
        puck->ForcePosition({5, 0, 0});
        logic->OnPuckEnteredEndZone(puck);
        return Until([&] { return In<State_VersusGameOver>(); }, 3.0f);
    }
    void Back() {
        // Press and release each get a frame, so calling this twice gives two separate key
        // presses.
        Input::InjectKey(KeyCode::Escape, true);
        Step();
        Input::InjectKey(KeyCode::Escape, false);
        Step();
    }
    SummaryScorePanel* TallyScorePanel() {
        auto* panel = Find<SummaryScorePanel>();
        // The score panel must already be open, since the tally is only waited for here and not
        // started.
        EXPECT_TRUE(Until([&] { return panel->tallyDone(); }, 5.0f));
        return panel;
    }
};

TEST_F(RoundFlow, ASinglePlayerRoundEndsInTheContinueOfferAndDecliningTalliesTheScoreOnce) {
    Start();
    EXPECT_TRUE(In<State_StartAwaitingReady>());
    Play();
    EXPECT_TRUE(logic->IsMoving());
    LoseRound(150, 2);
    ASSERT_TRUE(Until([&] { return In<State_GameSummary>(); }, 1.0f))
        << "no unlocks: straight to the summary";
    auto* summary = static_cast<State_GameSummary*>(Current());
    EXPECT_TRUE(summary->m_ContinuePanel->gameObject()->activeInHierarchy());
    // The continue offer comes before the score panel, and the score is not saved while the player
    // can still carry on.
    EXPECT_FALSE(summary->m_ScorePanel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(logic->GetGameState()->ScoreSaved);

    summary->m_ContinuePanel->Event_OnCancelClick();
    SummaryScorePanel* score = TallyScorePanel();
    EXPECT_EQ(score->m_ScoreLabel->text(), "150");
    EXPECT_EQ(score->m_ObstaclesLabel->text(), "2");
    EXPECT_EQ(score->m_LivesLabel->text(), "0");
    // Ranks count from zero, so 0 is the top of the table; the round of 0 points further down gets
    // -1 for no place.
    EXPECT_EQ(score->highScoreRank(), 0);
    EXPECT_TRUE(score->m_HighScoreStar->activeSelf());
    // Declining has opened the panel already. Showing it twice more must neither add a second 150
    // to the table nor count another completed game.
    summary->ShowScorePanel();
    summary->ShowScorePanel();
    EXPECT_EQ(StatsData::GetHighScores("Original"), std::vector<int32_t>{150}) << "entered once";
    EXPECT_EQ(StatsData::Get(StatIds::GameCompleteCount), 1) << "one opening of the panel";
    score->Evt_HighScoresClickClick();
    auto* table = Find<HighScoresOverlay>();
    EXPECT_NE(table->m_ScoreLabels[0]->text().find("150pts"), std::string::npos);
    EXPECT_NE(table->m_ScoreLabels[0]->text().find("<color=#"), std::string::npos) << "the round's own score";
    EXPECT_EQ(table->m_DateLabels[0]->text(),
              Halverd::Localization::DateText::Short(Corvane::Persistence::UtcTimestamp::Now().UnixSeconds(),
                                                     "en"));
    EXPECT_EQ(table->m_DateLabels[1]->text(), "");
    table->Evt_CloseButton();

    // Play again: a fresh round; a round of 0 points never enters the table and earns no star.
    score->Evt_OnRestartClick();
    ASSERT_TRUE(Until([&] { return In<State_StartAwaitingReady>(); }, 3.0f));
    EXPECT_EQ(logic->GetGameState()->Points(), 0);
    EXPECT_EQ(logic->ActivePucks().size(), 1u);
    ReleaseFingers();
    Play();
    LoseRound(0);
    ASSERT_TRUE(Until([&] { return In<State_GameSummary>(); }, 1.0f));
    // The summary pointer from the first round is used again, since playing again returns to the
    // same state object without loading the scene anew.
    summary->m_ContinuePanel->Event_OnCancelClick();
    score = TallyScorePanel();
    EXPECT_EQ(score->highScoreRank(), -1);
    EXPECT_FALSE(score->m_HighScoreStar->activeSelf());
    EXPECT_EQ(StatsData::GetHighScores("Original"), std::vector<int32_t>{150});
}

TEST_F(RoundFlow, ContinuingSpendsOneLifeAndResumesTheRoundWithItsNumbers) {
    Start();
    // Exactly one life, so the first continue can be paid for and the second cannot.
    StatsData::Set(StatIds::NumOfLives, 1);
    Play();
    LoseRound(200, 3);
    ASSERT_TRUE(Until([&] { return In<State_GameSummary>(); }, 1.0f));
    auto* panel = Find<SummaryContinuePanel>();
    Step(60); // the card settles
    EXPECT_TRUE(panel->m_ContinueButton->interactable());
    panel->Event_OnContinueGameClick();
    panel->Event_OnContinueGameClick(); // a double tap spends one life
    EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), 0);
    ASSERT_TRUE(Until([&] { return In<State_StartAwaitingReady>(); }, 3.0f));
    const GameState* round = logic->GetGameState();
    // Points and obstacles carry over while the puck is new; this is what sets a continue apart
    // from playing again, which starts at 0.
    EXPECT_EQ(round->Points(), 200);
    EXPECT_EQ(round->ObstaclesPassed(), 3);
    EXPECT_EQ(round->LivesUsed, 1);
    EXPECT_EQ(logic->ActivePucks().size(), 1u) << "a new puck to carry on with";

    ReleaseFingers();
    Play();
    LoseRound(260, 3);
    ASSERT_TRUE(Until([&] { return In<State_GameSummary>(); }, 1.0f));
    Step(60);
    EXPECT_FALSE(panel->m_ContinueButton->interactable()) << "no life left to spend";
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse
    // when no life is held.
    panel->Event_OnContinueGameClick();
    Step(60);
    EXPECT_TRUE(In<State_GameSummary>());
    EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), 0);
}

TEST_F(RoundFlow, ReleasingAZoneAbortsTheCountDownWithoutResettingTheRound) {
    Start();
    // Both the puck object and its position are remembered, because a reset could put a different
    // puck on the same spot.
    Puck* placed = logic->ActivePucks().front();
    const Vector3 at = placed->transform().position();
    Hold(LEFT);
    Hold(RIGHT);
    ASSERT_TRUE(Until([&] { return In<State_StartCountDown>(); }, 1.0f));
    // One finger is enough to break off the count-down, whereas play goes on until both are
    // lifted.
    Lift(RIGHT);
    Step();
    EXPECT_TRUE(In<State_StartAwaitingReady>());
    ASSERT_EQ(logic->ActivePucks().size(), 1u);
    EXPECT_EQ(logic->ActivePucks().front(), placed);
    EXPECT_EQ(placed->transform().position(), at) << "the round was not reset";
}

TEST_F(RoundFlow, LiftingBothFingersStopsThePucksAtOnceButOneFingerPlaysOn) {
    Start();
    Play();
    Step(30);
    Lift(LEFT);
    Step(10);
    EXPECT_TRUE(In<State_GamePlay>());
    EXPECT_TRUE(logic->IsMoving());
    Lift(RIGHT);
    Step();
    EXPECT_TRUE(In<State_StartAwaitingReady>());
    EXPECT_FALSE(logic->IsMoving());
    // Sampled after the stop and compared exactly half a second later, so even a slow drift would
    // fail.
    const Vector3 at = logic->ActivePucks().front()->transform().position();
    Step(30);
    EXPECT_EQ(logic->ActivePucks().front()->transform().position(), at) << "the puck stands still";
}

TEST_F(RoundFlow, FocusLossAndThePKeyPausePlayUntilBothZonesAreHeldAgain) {
    // Both causes of a pause go through the same checks; byKey is printed to tell which one
    // failed.
    for (bool byKey : {false, true}) {
        Start();
        Play();
        if (byKey)
            Input::InjectKey(KeyCode::P, true);
        else
            runtime.SendApplicationFocus(false);
        Step();
        // The key is released a frame after it was pressed, so the pause comes from one press.
        if (byKey) Input::InjectKey(KeyCode::P, false);
        Step();
        EXPECT_TRUE(In<State_StartAwaitingReady>()) << byKey;
        EXPECT_FALSE(logic->m_TouchTracker->LeftPressed()) << "the held fingers no longer count";
        Step(60);
        EXPECT_TRUE(In<State_StartAwaitingReady>()) << "still paused with the old fingers down";
        // Fingers that were down before the pause do not resume play; they have to be lifted and
        // pressed anew.
        ReleaseFingers();
        Play();
        EXPECT_TRUE(logic->IsMoving());
        ReleaseFingers();
        runtime.scenes().UnloadEverything();
    }
}

TEST_F(RoundFlow, PassingTenObstaclesOnOriginalRevealsPinballOnceThenShowsTheSummary) {
    Start();
    // The level has to be locked at first, otherwise there would be nothing to reveal.
    ASSERT_FALSE(GameLevelDefinition::Find(GameLevelId::Pinball)->IsUnlocked());
    Play();
    LoseRound(300, 10);
    // Needs no further wait: LoseRound returns on leaving play, and the reveal is the state that
    // follows directly.
    ASSERT_TRUE(In<State_Unlocks>());
    auto* reveal = Find<LevelRevealThumbnail>();
    EXPECT_EQ(reveal->level(), GameLevelId::Pinball);
    // The reveal opens with the level shown as locked and unlocks it while the state is still up,
    // so both stages are checked.
    EXPECT_TRUE(reveal->locked());
    ASSERT_EQ(reveal->m_Pictures.size(), 5u);
    for (const LevelRevealThumbnail::Picture& picture : reveal->m_Pictures)
        EXPECT_EQ(picture.art->activeSelf(), picture.level == GameLevelId::Pinball)
            << "only the revealed level's own picture shows";
    ASSERT_TRUE(Until([&] { return !reveal->locked(); }, 3.0f));
    EXPECT_TRUE(In<State_Unlocks>());
    ASSERT_TRUE(Until([&] { return In<State_GameSummary>(); }, 4.0f));
    EXPECT_TRUE(GameLevelDefinition::Find(GameLevelId::Pinball)->IsUnlocked());

    auto* summary = static_cast<State_GameSummary*>(Current());
    summary->m_ContinuePanel->Event_OnCancelClick();
    summary->m_ScorePanel->Evt_OnRestartClick();
    ASSERT_TRUE(Until([&] { return In<State_StartAwaitingReady>(); }, 3.0f));
    ReleaseFingers();
    Play();
    // Twelve obstacles would also be enough for Pinball, but it is already unlocked, so this round
    // goes straight to the summary.
    LoseRound(300, 12);
    ASSERT_TRUE(Until([&] { return In<State_GameSummary>(); }, 1.0f)) << "Pinball is revealed only once";
}

TEST_F(RoundFlow, VersusPointsNameTheScoringSideAndTheMatchEndsAtThree) {
    Start(GameMode::LeftVsRight);
    // Found while the state is inactive, so its label can be read as soon as the point has been
    // scored.
    auto* scored = Find<State_VersusPlayerScored>();
    // Two points leave the match open at 0 to 2; the third is played after the loop and ends it.
    for (int point = 1; point <= 2; ++point) {
        Play();
        Puck* puck = logic->ActivePucks().front();
        puck->ForcePosition({-5, 0, 0}); // lost on the left half: the right side scores
        logic->OnPuckEnteredEndZone(puck);
        ASSERT_TRUE(Until([&] { return In<State_VersusPlayerScored>(); }, 3.0f));
        EXPECT_EQ(scored->m_MainLabel->text(), "Right side scores!");
        ASSERT_TRUE(Until([&] { return In<State_StartAwaitingReady>(); }, 3.0f));
        EXPECT_EQ(logic->GetGameState()->VersusPtsRight(), point) << "the points stand";
        ASSERT_EQ(logic->ActivePucks().size(), 1u) << "a new puck is served";
        // The new puck starts on the negative, left side, the side that has just lost the point.
        EXPECT_FLOAT_EQ(logic->ActivePucks().front()->transform().position().x, -GameLogic::PUCK_START_X);
        ReleaseFingers();
    }
    Play();
    Puck* puck = logic->ActivePucks().front();
    puck->ForcePosition({-5, 0, 0});
    logic->OnPuckEnteredEndZone(puck);
    ASSERT_TRUE(Until([&] { return In<State_VersusGameOver>(); }, 3.0f));
    auto* over = static_cast<State_VersusGameOver*>(Current());
    EXPECT_EQ(over->m_MainLabel->text(), "Right side wins!");
    EXPECT_TRUE(over->m_LeftParticleSystem->gameObject()->activeSelf());

    int menuLoads = 0;
    const EventToken token = SceneManager::sceneLoaded().Add([&](Scene& s, LoadSceneMode) {
        if (s.name() == "MainMenu") ++menuLoads;
    });
    // Pressed twice on purpose: the second press must not start another scene load.
    over->Evt_MenuBtnClick();
    over->Evt_MenuBtnClick();
    // Four seconds of frames, enough for a second load to show up in the count.
    Step(240);
    // The handler holds a reference to the local counter, so it has to be removed before the test
    // returns.
    SceneManager::sceneLoaded().Remove(token);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(RoundFlow, ARematchStartsANewMatchFromNil) {
    Start(GameMode::LeftVsRight);
    ASSERT_TRUE(ToVersusResult());
    EXPECT_EQ(static_cast<State_VersusGameOver*>(Current())->m_MainLabel->text(), "Left side wins!");
    static_cast<State_VersusGameOver*>(Current())->Evt_RestartGameClick();
    ASSERT_TRUE(Until([&] { return In<State_StartAwaitingReady>(); }, 3.0f));
    // The finished match stood at 3 to 0, so a zero on the left shows that the points were
    // cleared.
    EXPECT_EQ(logic->GetGameState()->VersusPtsLeft(), 0);
    EXPECT_EQ(logic->GetGameState()->VersusPtsRight(), 0);
}

// Every way into a resetting waiting screen (a continue, the score panel's play again, a rematch) leaves
// its own restart button working: it starts a fresh round, and the menu button still leaves.
TEST_F(RoundFlow, RestartOnAResettingWaitingScreenStartsAFreshRoundAndTheMenuStillLeaves) {
    enum class Route { Continue, PlayAgain, Rematch };
    for (Route route : {Route::Continue, Route::PlayAgain, Route::Rematch}) {
        // The route as a number, for the failure messages.
        const int which = static_cast<int>(route);
        Start(route == Route::Rematch ? GameMode::LeftVsRight : GameMode::SinglePlayer);
        // Lives are needed on the continue route, where one of them is spent.
        StatsData::Set(StatIds::NumOfLives, 3);
        if (route == Route::Rematch) {
            ASSERT_TRUE(ToVersusResult());
            static_cast<State_VersusGameOver*>(Current())->Evt_RestartGameClick();
        } else {
            State_GameSummary* summary = ToSummary(120);
            ASSERT_NE(summary, nullptr);
            if (route == Route::Continue) {
                Step(60);
                summary->m_ContinuePanel->Event_OnContinueGameClick();
            } else {
                summary->m_ContinuePanel->Event_OnCancelClick();
                TallyScorePanel()->Evt_OnRestartClick();
            }
        }
        ASSERT_TRUE(Until([&] { return In<State_StartAwaitingReady>(); }, 3.0f)) << which;
        ReleaseFingers();
        auto* waiting = static_cast<State_StartAwaitingReady*>(Current());
        // Confirms that the route really led to the resetting kind of waiting screen, which the
        // rest of the pass depends on.
        ASSERT_TRUE(waiting->m_ResetGame) << which;
        // A marker that a fresh round cannot have by itself, so reading 0 points later proves the
        // reset.
        logic->GetGameState()->SetPoints(77);
        waiting->Evt_RestartGameClick();
        // The game is already in a state of this type, so the type alone would be true at once;
        // the pointer comparison demands that the pressed screen was left for another.
        ASSERT_TRUE(Until([&] { return In<State_StartAwaitingReady>() && Current() != waiting; }, 3.0f))
            << "the restart left the screen it was pressed on, route " << which;
        EXPECT_EQ(logic->GetGameState()->Points(), 0) << "a fresh round, route " << which;
        // On the continue route one life had been used before the restart, so this also checks
        // that the count is cleared.
        EXPECT_EQ(logic->GetGameState()->LivesUsed, 0) << which;
        EXPECT_EQ(logic->ActivePucks().size(), 1u) << which;
        auto* curtains = Plonkett::UI::LoadingOverlay::Instance();
        ASSERT_NE(curtains, nullptr);
        static_cast<State_StartAwaitingReady*>(Current())->Evt_MenuBtnClick();
        EXPECT_TRUE(curtains->IsChangingScene()) << "the menu button answers, route " << which;
        // The change to the menu gets time to run before the scenes are unloaded for the next
        // route.
        Step(240);
        runtime.scenes().UnloadEverything();
    }
}

TEST_F(RoundFlow, TheScoreLineNamesItsNumbersAndShowsTheLivesHeldBesideItInSinglePlayer) {
    for (GameMode mode : {GameMode::SinglePlayer, GameMode::LeftVsRight}) {
        const bool single = mode == GameMode::SinglePlayer;
        Start(mode);
        StatsData::Set(StatIds::NumOfLives, 4);
        // One frame lets the score line take up the lives just set.
        Step();
        auto* hud = Find<ConstantGameUI>();
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->m_PointsLabel->text(), single ? "0 | 0" : "0 vs 0") << "the numbers stay as they were";
        EXPECT_EQ(hud->m_LeftCaption->text(), single ? "Score" : "Left side");
        EXPECT_EQ(hud->m_RightCaption->text(), single ? "Passed" : "Right side");
        EXPECT_EQ(hud->m_LivesLabel->gameObject()->activeSelf(), single)
            << "lives count in single player only";
        if (single) {
            EXPECT_EQ(hud->m_LivesLabel->text(), "\u2665 4");
            // Lowered while the line is on screen, to show that the label is refreshed and not
            // only filled at the start.
            StatsData::Set(StatIds::NumOfLives, 2);
            Step();
            EXPECT_EQ(hud->m_LivesLabel->text(), "\u2665 2") << "follows the lives held";
        }
        runtime.scenes().UnloadEverything();
    }
}

TEST_F(RoundFlow, TheContinueOfferSaysHowManyExtraLivesThePlayerHolds) {
    Start();
    StatsData::Set(StatIds::NumOfLives, 3);
    ToSummary();
    auto* panel = Find<SummaryContinuePanel>();
    // The offer's label is read after a further frame, once the panel has had a chance to fill it.
    Step();
    ASSERT_NE(panel->m_LivesHeldLabel, nullptr);
    EXPECT_EQ(panel->m_LivesHeldLabel->text(), "Extra lives held: 3");
    StatsData::Set(StatIds::NumOfLives, 13); // an advert's reward arrives while the offer shows
    Step();
    EXPECT_EQ(panel->m_LivesHeldLabel->text(), "Extra lives held: 13");
}

// One advert scenario: the lives held before, whether the card is skipped, and the lives and
// dialog state expected once the next advert has had time to load.
struct AdCase {
    const char* what;
    int livesBefore;
    bool skip;
    // Unless skipped, the smaller of livesBefore + 10 and 50: 3 gives 13, while 45 would give 55
    // and is held at 50.
    int livesAfter;
    EarnLivesOverlay::State stateAfter;
};

TEST_F(RoundFlow, AWatchedHouseAdvertAddsLivesUpToTheCapAndASkippedOneNone) {
    // The remote defaults: 10 lives per advert, 50 at most.
    const AdCase cases[] = {
        {"completed", 3, false, 13, EarnLivesOverlay::State::Ready},
        {"capped", 45, false, 50, EarnLivesOverlay::State::MaxedOut},
        {"skipped", 3, true, 3, EarnLivesOverlay::State::Skipped},
    };
    for (const AdCase& c : cases) {
        auto owned = std::make_unique<HouseAdService>(HouseAdSettings{0.2f, 1.0f});
        // Ownership moves to Services on the next line; this plain pointer stays usable until
        // Services::Reset at the end of the pass.
        HouseAdService* ads = owned.get();
        Services::SetRewardedAds(std::move(owned));
        Start();
        StatsData::Set(StatIds::NumOfLives, c.livesBefore);
        State_GameSummary* summary = ToSummary();
        ASSERT_NE(summary, nullptr);
        summary->m_ContinuePanel->Event_OnEarnLivesClick();
        auto* dialog = Find<EarnLivesOverlay>();
        ASSERT_TRUE(dialog->gameObject()->activeInHierarchy()) << c.what;
        ASSERT_TRUE(Until([&] { return dialog->state() == EarnLivesOverlay::State::Ready; }, 2.0f)) << c.what;
        // Starts after the setup, so the counts below cover only the click on the watch button.
        LogCapture log;
        dialog->Evt_WatchAdClick();
        EXPECT_EQ(dialog->state(), EarnLivesOverlay::State::ShowingAd);
        EXPECT_EQ(log.Count(LogLevel::Debug, "Quaxo Evt_WatchAdClick "), 1) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Info), 0) << c.what;
        Step();
        ASSERT_TRUE(ads->showing()) << "the card is up";
        if (c.skip) ads->Skip();
        // Waits for the advert to be over whichever way it ended, so the completed, capped and
        // skipped cases share the same path.
        ASSERT_TRUE(Until([&] { return dialog->state() != EarnLivesOverlay::State::ShowingAd; }, 3.0f))
            << c.what;
        Step(60); // the next advert loads
        EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), c.livesAfter) << c.what;
        EXPECT_EQ(dialog->state(), c.stateAfter) << c.what;
        // The button is offered only when another advert could be watched, so it is hidden both at
        // the cap and after a skip.
        EXPECT_EQ(dialog->m_WatchButton->gameObject()->activeSelf(),
                  c.stateAfter == EarnLivesOverlay::State::Ready)
            << c.what;
        ReleaseFingers();
        runtime.scenes().UnloadEverything();
        Services::Reset();
        // The reset also drops the remote configuration installed by the fixture's constructor, so
        // it is put back before the next pass starts the game.
        Services::SetRemoteConfig(std::make_unique<Doubles::FakeRemoteConfig>());
    }
}

TEST_F(RoundFlow, AnAdvertThatNeverLoadsEndsInAnErrorAfterFifteenSeconds) {
    // The long first setting keeps the advert from becoming ready during the test, so the dialog
    // runs into its own time limit.
    Services::SetRewardedAds(std::make_unique<HouseAdService>(HouseAdSettings{1000.0f, 1.0f}));
    Start();
    ToSummary()->m_ContinuePanel->Event_OnEarnLivesClick();
    auto* dialog = Find<EarnLivesOverlay>();
    Step();
    EXPECT_EQ(dialog->state(), EarnLivesOverlay::State::WaitingForAd);
    EXPECT_FALSE(dialog->m_WatchButton->interactable());
    EXPECT_EQ(dialog->m_WatchButtonLabel->text(), "Please wait…");
    // Just over 14 seconds have passed after these frames, still under the limit; the two seconds
    // that follow go past 15.
    Step(60 * 14);
    EXPECT_EQ(dialog->state(), EarnLivesOverlay::State::WaitingForAd);
    Step(60 * 2);
    EXPECT_EQ(dialog->state(), EarnLivesOverlay::State::Error);
    EXPECT_EQ(dialog->m_FeedbackLabel->text(), "Something went wrong. Please try again later.");
    Back();
    EXPECT_FALSE(dialog->gameObject()->activeSelf()) << "the back key closes the dialog";
    EXPECT_TRUE(In<State_GameSummary>());
}

TEST_F(RoundFlow, TheHighScoreTableHighlightsTheFirstRowOfTheRoundsScore) {
    Start();
    // Added out of order and with a duplicate, to check both the sorting and which of two equal
    // rows is highlighted.
    for (int score : {200, 300, 200})
        StatsData::AddScore("Original", score);
    auto* table = Find<HighScoresOverlay>();
    // A known colour, so the tag in the expected text can be written out as FFFFFF.
    table->m_HighlightedScoreColor = Color::white();
    table->Show(GameLevelId::Original, 200);
    std::vector<std::string> rows;
    for (Label* label : table->m_ScoreLabels)
        rows.push_back(label->text());
    // Three scores fill three of the five rows and the others show dashes. Only the first 200
    // carries the colour tag.
    const std::vector<std::string> expected{"300pts", "<color=#FFFFFF>200pts", "200pts", "---", "---"};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(table->m_LevelNameLabel->text(), "Original");
}

TEST_F(RoundFlow, TheBackKeyClosesTheOpenDialogBeforeTheScorePanelBeneathTakesItForTheMenu) {
    Start();
    State_GameSummary* summary = ToSummary(120);
    summary->m_ContinuePanel->Event_OnCancelClick();
    TallyScorePanel()->Evt_HighScoresClickClick();
    auto* table = Find<HighScoresOverlay>();
    ASSERT_TRUE(table->gameObject()->activeSelf());
    // The table lies over the score panel and both answer to this key, so one press may close the
    // table only.
    Back();
    EXPECT_FALSE(table->gameObject()->activeSelf());
    auto* curtains = Plonkett::UI::LoadingOverlay::Instance();
    ASSERT_NE(curtains, nullptr);
    EXPECT_FALSE(curtains->IsChangingScene()) << "the panel beneath did not see that key";
    Back();
    EXPECT_TRUE(curtains->IsChangingScene()) << "now the score panel leaves for the menu";
}

TEST_F(RoundFlow, TheStoreReviewIsRequestedOnceMoreThanTenGamesWereCompleted) {
    auto owned = std::make_unique<Doubles::FakeStoreReview>();
    Doubles::FakeStoreReview* review = owned.get();
    Services::SetStoreReview(std::move(owned));
    Start();
    // Opening the score panel adds one: the first pass reaches 10, which is not more than ten, and
    // the second reaches 11 and brings the request.
    StatsData::Set(StatIds::GameCompleteCount, 9);
    for (int expected : {0, 1}) {
        State_GameSummary* summary = ToSummary(50);
        summary->m_ContinuePanel->Event_OnCancelClick();
        TallyScorePanel()->Evt_OnRestartClick();
        EXPECT_EQ(review->requestCount(), expected) << StatsData::Get(StatIds::GameCompleteCount);
        ASSERT_TRUE(Until([&] { return In<State_StartAwaitingReady>(); }, 3.0f));
        ReleaseFingers();
    }
}

TEST_F(RoundFlow, OnlyOpeningTheScorePanelCountsACompletedGameNotEnteringTheSummaryAgain) {
    Start();
    State_GameSummary* summary = ToSummary(50);
    summary->m_ContinuePanel->Event_OnCancelClick();
    TallyScorePanel()->Evt_OnRestartClick();
    ASSERT_TRUE(Until([&] { return In<State_StartAwaitingReady>(); }, 3.0f));
    EXPECT_EQ(StatsData::Get(StatIds::GameCompleteCount), 1);
    ReleaseFingers();
    // Goes as far as the continue offer, then waits a second, so a count made on entering the
    // summary would show.
    ToSummary(60);
    Step(60);
    EXPECT_EQ(StatsData::Get(StatIds::GameCompleteCount), 1) << "the continue offer is up, not the panel";
    EXPECT_FALSE(summary->m_ScorePanel->gameObject()->activeSelf());
    summary->m_ContinuePanel->Event_OnCancelClick();
    TallyScorePanel();
    EXPECT_EQ(StatsData::Get(StatIds::GameCompleteCount), 2);
}

// Points 150: after the half-second pause the numbers count up over half a second of play time, however
// many frames the passes take.
TEST_F(RoundFlow, TheTallyCountsUpOverItsLengthInPlayTime) {
    Start();
    State_GameSummary* summary = ToSummary(150);
    summary->m_ContinuePanel->Event_OnCancelClick();
    auto* panel = Find<SummaryScorePanel>();
    // The timings below are worked out for a count of half a second, so this length has to hold
    // first.
    ASSERT_FLOAT_EQ(panel->animLength(), 0.5f);
    const float opened = Time::unscaledTime();
    std::string atThreeQuarters;
    // A negative firstChange means that no change has been seen yet, since a time since opening
    // cannot be below zero.
    float lastChange = 0.0f, firstChange = -1.0f;
    std::string shown = panel->m_ScoreLabel->text();
    // Ends after three seconds even if the tally does not finish; the assertion after the loop
    // then reports it.
    while (!panel->tallyDone() && Time::unscaledTime() - opened < 3.0f) {
        Step();
        const float t = Time::unscaledTime() - opened;
        if (panel->m_ScoreLabel->text() != shown) {
            shown = panel->m_ScoreLabel->text();
            if (firstChange < 0.0f) firstChange = t;
            lastChange = t;
        }
        // A quarter of a second into the count: 0.5 s of pause plus half of the 0.5 s length.
        // About 75 of the 150 points should show, and 60 to 90 is accepted.
        if (atThreeQuarters.empty() && t >= 0.75f) atThreeQuarters = shown;
    }
    ASSERT_TRUE(panel->tallyDone());
    EXPECT_EQ(shown, "150");
    const float frame = 1.0f / 60.0f;
    // The tolerances are in frames, as a change can only be seen on a frame: 2.5 frames are about
    // 42 ms, and 3.5 about 58 ms.
    EXPECT_NEAR(firstChange, SummaryScorePanel::TALLY_DELAY, 2.5f * frame);
    EXPECT_NEAR(lastChange, SummaryScorePanel::TALLY_DELAY + 0.5f, 3.5f * frame) << "0.5 s of counting";
    const int midway = std::stoi(atThreeQuarters);
    EXPECT_GE(midway, 60) << "halfway through the count shows about half the points";
    EXPECT_LE(midway, 90);
}

TEST_F(RoundFlow, TheBackKeyOnTheMenusRootAsksFirstAndThenQuitsAfterSaving) {
    // Loads the menu without Start, so logic stays null and the helpers that go through it cannot
    // be used here.
    Plonkett::Scenes::RegisterAll();
    SceneManager::LoadScene("MainMenu");
    Step(120); // the curtains open
    // A change that is only in memory until something saves it, so finding the 4 in the store
    // later shows that quitting did.
    StatsData::Set(StatIds::GameCompleteCount, 4);
    Back();
    // The prompt is looked up below the scene's first root object, inactive children included.
    auto* prompt = SceneManager::GetActiveScene()
                       ->GetRootGameObjects()
                       .front()
                       ->GetComponentInChildren<Plonkett::UI::Overlays::QuitOverlay>(true);
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(prompt->gameObject()->activeSelf()) << "the first back key asks";
    EXPECT_FALSE(runtime.quitRequested());
    Back();
    EXPECT_TRUE(runtime.quitRequested());
    // Built from the stored text instead of the live model, which would hold the 4 even if nothing
    // had been written.
    auto stored =
        StatsData::StatsModel::FromStoredText(PlayerPrefs::GetString("stats_default", ""), "default");
    ASSERT_NE(stored, nullptr) << "quitting saved the progress first";
    EXPECT_EQ(stored->Get(StatIds::GameCompleteCount), 4);
}

TEST(SummaryTally, LastsAsLongAsTheLargestNumberNeedsWithinLimits) {
    struct Case {
        int points, obstacles, lives;
        float seconds;
    };
    // 150 points take 0.5 s; at that rate 3000 would take 10 s and are held to 2.0, while all
    // zeros still get 0.2. In the last case 60 points alone would need 0.2 s, so the 0.8 comes
    // from one of the smaller numbers, which count more slowly.
    for (const Case c : {Case{150, 2, 0, 0.5f}, Case{3000, 0, 0, 2.0f}, Case{0, 0, 0, 0.2f},
                         Case{30, 10, 0, 2.0f}, Case{60, 1, 4, 0.8f}})
        EXPECT_FLOAT_EQ(SummaryScorePanel::TallyLength(c.points, c.obstacles, c.lives), c.seconds)
            << c.points;
}

} // namespace
