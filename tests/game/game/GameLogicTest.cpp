// The round controller on the real game and level scenes, driven by direct calls and injected touches.
#include "game/GameLogic.h"
#include "SceneRegistry.h"
#include "audio/AudioEventEmitter.h"
#include "audio/GameAudio.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "fsm/BasicFSM.h"
#include "game/GameLevel.h"
#include "game/GameLevelDefinition.h"
#include "game/GameState.h"
#include "game/Paddle.h"
#include "game/Puck.h"
#include "game/states/State_GameSummary.h"
#include "persistence/AppLogic.h"
#include "persistence/PlayerPrefIds.h"
#include "persistence/StatsData.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace Engine;
using namespace Plonkett::Game;

namespace {

// Runs the real GameController scene; a test calls Start first, which fills logic, and the pointer
// is stale once the scenes are unloaded.
class Round : public Testing::EngineTest {
protected:
    Testing::TempPrefs prefs;
    GameLogic* logic = nullptr;

    Round() { Services::SetRemoteConfig(std::make_unique<Doubles::FakeRemoteConfig>()); }
    // Scenes go first, so that components being destroyed still find the services; the stats
    // models are dropped last, so that their values do not carry over to the next test.
    ~Round() override {
        runtime.scenes().UnloadEverything();
        Services::Reset();
        Corvane::Persistence::StatsData::ForgetModels();
    }
    // The level id is stored before the scene loads, because the controller picks its level from
    // it while initialising. A failed ASSERT leaves just this method, so logic is not set and the
    // caller still goes on. The mode is set after that first initialisation.
    void Start(const std::string& storedLevel = "Original", GameMode mode = GameMode::SinglePlayer) {
        PlayerPrefs::SetString(Plonkett::PlayerPrefIds::CurrentLevelId, storedLevel);
        Plonkett::Scenes::RegisterAll();
        SceneManager::LoadScene("GameController");
        ASSERT_TRUE(
            runtime.RunUntil([] { return GameLogic::Instance() && GameLogic::Instance()->inited(); }, 30));
        logic = GameLogic::Instance();
        Plonkett::AppLogic::Instance()->SetCurrentGameMode(mode);
    }
    // Needs a puck in play: front() on an empty list is undefined.
    Puck* FirstPuck() { return logic->ActivePucks().front(); }
};

} // namespace

TEST_F(Round, AnUnknownOrEmptyStoredLevelStartsTheFirstLevel) {
    for (const char* stored : {"none", "NONE", "Unknown", "   "}) {
        Start(stored);
        EXPECT_EQ(logic->CurrentLevelDefinition()->Id, GameLevelId::Original) << stored;
        // Unloading here makes the next Start wait for a fresh controller instead of finding the
        // previous one.
        runtime.scenes().UnloadEverything();
    }
}

TEST_F(Round, AResetPlacesOneRestingPuckOnEitherSide) {
    Start();
    ASSERT_EQ(logic->ActivePucks().size(), 1u);
    EXPECT_FLOAT_EQ(std::fabs(FirstPuck()->transform().position().x), GameLogic::PUCK_START_X);
    EXPECT_FALSE(logic->IsMoving());
    EXPECT_FALSE(logic->IsAnimating()) << "a puck at rest: nothing animates until play moves";
}

TEST_F(Round, CollisionPointsCountOnlyDuringPlay) {
    Start();
    GameState* state = logic->GetGameState();
    logic->ApplyCollisionPoints(CollisionPointsType::Paddle);
    EXPECT_EQ(state->Points(), 0);
    EXPECT_EQ(state->PaddleHits, 0);
    logic->SetIsMoving(true);
    logic->ApplyCollisionPoints(CollisionPointsType::Paddle);
    logic->ApplyCollisionPoints(CollisionPointsType::Normal);
    logic->ApplyCollisionPoints(CollisionPointsType::Hard);
    // The value 9 is outside the known types and has to add nothing; the three before it make up
    // the 50 points. The first paddle call came before play, hence one hit.
    logic->ApplyCollisionPoints(static_cast<CollisionPointsType>(9));
    EXPECT_EQ(state->Points(), 50);
    EXPECT_EQ(state->PaddleHits, 1);
}

TEST_F(Round, WithTwoPucksOnlyTheLastLostOneEndsTheRound) {
    Start();
    logic->SetIsMoving(true);
    logic->AddPuck({0, 1, 0}, {1, 0});
    auto* machine = logic->m_StateMachine;
    auto* before = machine->CurrentState();
    // Index 0 works twice: the lost puck leaves the list, so the second call gets the one that
    // remained.
    logic->OnPuckEnteredEndZone(logic->ActivePucks()[0]);
    EXPECT_EQ(machine->CurrentState(), before);
    EXPECT_EQ(logic->ActivePucks().size(), 1u);
    logic->OnPuckEnteredEndZone(logic->ActivePucks()[0]);
    EXPECT_NE(dynamic_cast<State_GameSummary*>(machine->CurrentState()), nullptr)
        << "the game-over state passes on to the summary when nothing was unlocked";
    EXPECT_EQ(logic->Totals().pucksLost, 2);
}

TEST_F(Round, TheLevelsPucksAreMadeAtLoadSoAFullMultiBallBuildsNone) {
    Start("Pinball");
    const int atOnce = logic->CurrentLevelData()->m_PucksAtOnce;
    ASSERT_GT(atOnce, 1) << "the pinball table has multi-balls";
    // Spare pucks are children of the controller, so an unchanged child count shows that AddPuck
    // reused one.
    const int children = logic->gameObject()->childCount();
    logic->SetIsMoving(true);
    // Starts at 1 because the reset has already put one puck in play.
    for (int i = 1; i < atOnce; ++i)
        ASSERT_NE(logic->AddPuck({0, 0, 0}, {1, 0}), nullptr);
    EXPECT_EQ(static_cast<int>(logic->ActivePucks().size()), atOnce);
    EXPECT_EQ(logic->gameObject()->childCount(), children) << "every puck was there already";
    logic->AddPuck({0, 0, 0}, {1, 0});
    EXPECT_EQ(logic->gameObject()->childCount(), children + 1) << "one more than that is still made";
}

TEST_F(Round, TheSideThatConcededServesTheNextVersusPuck) {
    Start("Original", GameMode::LeftVsRight);
    // Points go left, right, left: 5 gives 1-0, -5 gives 1-1 and 5 gives 2-1, one short of the
    // three that win.
    for (float lostAt : {5.0f, -5.0f, 5.0f}) {
        Puck* p = FirstPuck();
        p->ForcePosition({lostAt, 0, 0});
        logic->OnPuckEnteredEndZone(p);
        // Leaves the loop if the match ended too early, so that the checks below report it.
        if (logic->m_StateMachine->CurrentState() == logic->m_VersusGameOverState) break;
        // The scores have to add up over the pucks, so Reset runs as a continue and not as a new
        // match.
        logic->ContinueInProgress = true;
        logic->Reset();
        // Lost on the right half: the left side scored, and the right side (x = +2.5) serves.
        EXPECT_FLOAT_EQ(FirstPuck()->transform().position().x, lostAt > 0 ? 2.5f : -2.5f);
    }
    GameState* s = logic->GetGameState();
    EXPECT_EQ(s->VersusPtsLeft(), 2);
    EXPECT_EQ(s->VersusPtsRight(), 1);
    EXPECT_NE(logic->m_StateMachine->CurrentState(), logic->m_VersusGameOverState);
    FirstPuck()->ForcePosition({5, 0, 0});
    logic->OnPuckEnteredEndZone(FirstPuck());
    EXPECT_EQ(logic->m_StateMachine->CurrentState(), logic->m_VersusGameOverState) << "the third point wins";
}

TEST_F(Round, PaddlesFollowTheFingersEvenWithTheGamePaused) {
    Start();
    Camera* cam = logic->GameCamera();
    const float wantY = 2.0f;
    // The touch is given in screen coordinates, so the world point is projected first; x = -6 puts
    // the finger on the left paddle's side.
    const Vector3 screen = cam->WorldToScreenPoint({-6, wantY, 0});
    Input::InjectTouchDown(1, {screen.x, screen.y});
    Time::SetTimeScale(0.0f);
    Step(3);
    Paddle* left = logic->CurrentLevelData()->LeftPaddle;
    EXPECT_NEAR(left->transform().position().y, wantY, 1e-3f);
    const Vector3 puckAt = FirstPuck()->transform().position();
    Step(10);
    EXPECT_EQ(FirstPuck()->transform().position(), puckAt) << "time scale 0 holds the puck";
    Paddle* right = logic->CurrentLevelData()->RightPaddle;
    // No finger is on the right half, so that paddle stays at the centre.
    EXPECT_NEAR(right->transform().position().y, 0.0f, 1e-3f);
}

TEST_F(Round, TheLevelPlaysItsMusicOnTheMusicGroup) {
    Engine::GameObject* rig = Plonkett::GameAudio::Build();
    ASSERT_NE(rig, nullptr);
    // Start loads another scene; this mark keeps the rig alive across that load, so that the
    // level's music can play through it.
    Engine::GameObject::DontDestroyOnLoad(rig);
    Start();
    Step(2);
    Engine::GameObject* music = logic->CurrentLevelData()->gameObject()->Find("Music");
    ASSERT_NE(music, nullptr);
    auto* emitter = music->GetComponent<Halverd::AudioSystem::AudioEventEmitter>();
    ASSERT_NE(emitter, nullptr);
    ASSERT_NE(emitter->Source(), nullptr);
    EXPECT_TRUE(emitter->Source()->isPlaying());
}
