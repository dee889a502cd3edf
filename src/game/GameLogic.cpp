/*
 * Runs the rounds of one level, from loading its scene to game over. OnEnable starts DelayedInit,
 * which loads the level and calls Init to connect the end zones, stock the pucks, make the first
 * Reset and start the state machine. Pucks then move between the active and available lists
 * instead of being destroyed. A puck entering an end zone plays its death, and the callback after
 * it scores a versus point or, once no puck is left, ends the single-player round. Update moves
 * the paddles from the touches, and ContinueInProgress decides whether the next Reset keeps the
 * score.
 */
#include "game/GameLogic.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/EndZone.h"
#include "game/GameLevel.h"
#include "game/GameLevelDefinition.h"
#include "game/GameState.h"
#include "game/InGameMessage.h"
#include "game/LevelProgress.h"
#include "game/Paddle.h"
#include "game/Puck.h"
#include "game/TouchTracker.h"
#include "game/effects/PooledFX.h"
#include "game/obstacles/GameObstacleManager.h"
#include "game/states/State_GamePlay.h"
#include "game/states/State_StartAwaitingReady.h"
#include "game/states/State_VersusGameOver.h"
#include "game/states/State_VersusPlayerScored.h"
#include "persistence/AppLogic.h"
#include "persistence/AppServices.h"
#include "persistence/PlayerPrefIds.h"
#include "persistence/ProgressSave.h"
#include "replay/RoundReplay.h"
#include "ui/LoadingOverlay.h"
#include <algorithm>
#include <cctype>

namespace Plonkett::Game {

using Engine::Vector2;
using Engine::Vector3;

void GameLogic::Awake() {
    sInstance = this;
    AppServices::EnsureCreated();
}

// Each shared pointer is cleared only while it still refers to this controller, so one that has
// already taken over keeps its own.
void GameLogic::OnDestroy() {
    if (sInstance == this) sInstance = nullptr;
    if (GameLevelDefinition::RoundState() == m_GameState) GameLevelDefinition::SetRoundState(nullptr);
    OnReset.Clear();
}

void GameLogic::OnEnable() {
    Replay::RoundReplay::VisitStarted(*this);
    StartRoutine(DelayedInit());
}

void GameLogic::OnDisable() {
    Replay::RoundReplay::VisitEnded(*this);
}

void GameLogic::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Replay::RoundReplay::KeepUnfinished();
}

void GameLogic::ForcePause() {
    if (auto* play = m_StateMachine ? dynamic_cast<State_GamePlay*>(m_StateMachine->CurrentState()) : nullptr)
        play->Pause(true);
}

// Looks for a waiting state that resets the game and isn't the current one; without one the call
// does nothing. The life is charged only after such a state is found, and the continue flag is set
// before the switch so that a Reset made during it already sees the flag.
void GameLogic::ForceRestart(bool continued) {
    if (!m_StateMachine) return;
    for (BasicFSMState* state : m_StateMachine->SubStates()) {
        auto* waiting = dynamic_cast<State_StartAwaitingReady*>(state);
        if (!waiting || !waiting->m_ResetGame || state == m_StateMachine->CurrentState()) continue;
        if (continued) {
            m_GameState->LivesUsed += 1;
            ContinueInProgress = true;
        }
        m_StateMachine->SetState(state);
        return;
    }
}

namespace {

// Blank or unknown text falls back to the first level in the catalogue. An empty string counts as
// blank because all_of is true for an empty range. The unsigned char parameter matters: isspace is
// undefined for negative values.
const GameLevelDefinition* ResolveLevel(std::string stored) {
    const auto& order = GameLevelDefinition::LevelOrder();
    const bool blank =
        std::all_of(stored.begin(), stored.end(), [](unsigned char c) { return std::isspace(c); });
    const GameLevelDefinition* found = blank ? nullptr : GameLevelDefinition::FindByName(stored);
    return found ? found : &order.front();
}

} // namespace

Engine::Routine GameLogic::DelayedInit() {
    co_await Engine::WaitForNextFrame{};
    mCurrentLevelDefinition = ResolveLevel(Engine::PlayerPrefs::GetString(PlayerPrefIds::CurrentLevelId, ""));
    // Additive loading keeps the controller's own scene, and this routine with it, alive beside
    // the level.
    auto load = Engine::SceneManager::LoadSceneAsync(LevelScenePath(), Engine::LoadSceneMode::Additive);
    while (!load->isDone())
        co_await Engine::WaitForNextFrame{};
    Init();
    Engine::PlayerPrefs::SetInt(PlayerPrefIds::InGameFlag, 1);
    if (UI::LoadingOverlay* overlay = UI::LoadingOverlay::Instance()) overlay->HideCurtains();
}

// Without an override this needs mCurrentLevelDefinition, which DelayedInit sets before its first
// call. An override changes only the scene; game over is still recorded under the stored level's
// definition.
const std::string& GameLogic::LevelScenePath() const {
    return m_LevelSceneOverride.empty() ? mCurrentLevelDefinition->LevelPath : m_LevelSceneOverride;
}

void GameLogic::Init() {
    Engine::Scene* level = Engine::SceneManager::GetSceneByName(LevelScenePath());
    mCurrentLevelData = nullptr;
    if (level)
        for (Engine::GameObject* root : level->GetRootGameObjects())
            if ((mCurrentLevelData = root->GetComponentInChildren<GameLevel>(true))) break;
    if (!mCurrentLevelData) {
        Engine::Log::Error("The level scene '" + LevelScenePath() + "' holds no GameLevel", this);
        return;
    }
    GameLevelDefinition::SetRoundState(m_GameState);
    if (m_ObstacleManager) m_ObstacleManager->Init(this);
    for (EndZone* zone : mCurrentLevelData->EndZones)
        if (zone) zone->OnPuckEnter.Add([this](Puck* puck) { OnPuckEnteredEndZone(puck); });
    // The level's pucks, made before the first round needs one.
    const auto pucks = static_cast<size_t>(std::max(mCurrentLevelData->m_PucksAtOnce, 1));
    // Both lists get room for all the pucks, since each puck may be in either one, and moving them
    // during play then needs no allocation.
    mActivePucks.reserve(pucks);
    mAvailablePucks.reserve(pucks);
    // A template that makes no Puck ends the loop, which could otherwise never reach its count.
    while (mAvailablePucks.size() < pucks)
        if (Puck* made = MakePuck())
            mAvailablePucks.push_back(made);
        else
            break;
    Reset();
    if (mObstaclesMissing) return; // logged by the manager; without obstacles the round cannot start
    if (m_StateMachine && m_PostInitState) m_StateMachine->SetState(m_PostInitState);
    // Set last: until then Update does nothing and Reset adds no round to the totals, so the blank
    // round made above isn't counted as a finished one.
    mInited = true;
}

GameMode GameLogic::CurrentGameMode() {
    AppLogic* app = AppLogic::Instance();
    return app ? app->CurrentGameMode() : GameMode::SinglePlayer;
}

void GameLogic::SetIsMoving(bool moving) {
    mIsMoving = moving;
    for (Puck* p : mActivePucks)
        p->SetGameMotionActive(moving);
}

// A continue keeps points and lives used and only clears the unlocked items; a new round banks the
// old one in the totals and then wipes the state. Both paths end with one stopped puck in play.
void GameLogic::Reset() {
    // Must come before the serve side and direction are drawn below, and while ContinueInProgress
    // still tells which kind of reset this is.
    Replay::RoundReplay::RoundSeed(ContinueInProgress);
    if (ContinueInProgress) {
        m_GameState->UnlockedItems.clear();
        if (m_ObstacleManager) m_ObstacleManager->ResetForContinue();
    } else {
        // Has to run before the state is reset, which would wipe the numbers being added.
        if (mInited) AddRoundToTotals();
        m_GameState->Reset();
        mObstaclesMissing = m_ObstacleManager && !m_ObstacleManager->Reset();
    }
    ContinueInProgress = false;
    if (Effects::PooledFX* fx = Effects::PooledFX::Instance()) fx->Clear();
    // RemovePuck erases from this very list, so the loop takes the front each time rather than
    // iterating.
    while (!mActivePucks.empty())
        RemovePuck(mActivePucks.front());

    float x = Engine::Random::value() < 0.5f ? -PUCK_START_X : PUCK_START_X;
    if (CurrentGameMode() == GameMode::LeftVsRight &&
        (m_GameState->VersusPtsLeft() > 0 || m_GameState->VersusPtsRight() > 0))
        x = mLeftScoredLast ? PUCK_START_X : -PUCK_START_X; // the side that conceded serves
    AddPuck(transform().TransformPoint({x, 0, 0}));
    // Follows AddPuck because a new puck takes over the current motion flag, which may still be
    // true from the last round.
    SetIsMoving(false);
    mGameMovingTime = 0.0f;
    if (m_InGameMessage) m_InGameMessage->Clear();
    OnReset.Invoke();
}

// Collisions score only while the round is moving. A paddle hit at 50 points gives 70 and one more
// paddle hit; a type without a case returns early and leaves the points untouched.
void GameLogic::ApplyCollisionPoints(CollisionPointsType type) {
    if (!mIsMoving) return;
    int amount = 0;
    switch (type) {
    case CollisionPointsType::Hard:
        amount = 20;
        break;
    case CollisionPointsType::Paddle:
        m_GameState->PaddleHits += 1;
        amount = 20;
        break;
    case CollisionPointsType::Normal:
        amount = 10;
        break;
    default:
        return;
    }
    m_GameState->SetPoints(m_GameState->Points() + amount);
}

// Picks a whole-degree direction of length 1, so 90 degrees gives about (0, 1), and serves the
// puck that way.
Puck* GameLogic::AddPuck(Vector3 pos) {
    const int degrees = Engine::Random::Range(0, 360);
    Vector3 dir = Engine::Quaternion::Euler(0, 0, static_cast<float>(degrees)) * Vector3{1, 0, 0};
    return AddPuck(pos, {dir.x, dir.y});
}

// Returns an inactive puck that is in neither list; the caller has to store it. Needs the level
// data, and gives null after logging when the template holds no Puck.
Puck* GameLogic::MakePuck() {
    Engine::GameObject* made = Engine::Instantiate(mCurrentLevelData->m_PuckTemplate, gameObject());
    Puck* fresh = made ? made->GetComponent<Puck>() : nullptr;
    if (!fresh) {
        Engine::Log::Error("The level's puck template makes no Puck", this);
        return nullptr;
    }
    fresh->gameObject()->SetActive(false);
    return fresh;
}

// Reuses the puck returned last and makes one only when none is available; null means that failed.
// Position and velocity are set before activation, so the puck never appears at its old place.
Puck* GameLogic::AddPuck(Vector3 pos, Vector2 dir) {
    if (mAvailablePucks.empty()) {
        Puck* fresh = MakePuck();
        if (!fresh) return nullptr;
        mAvailablePucks.push_back(fresh);
    }
    Puck* puck = mAvailablePucks.back();
    mAvailablePucks.pop_back();
    puck->ForcePosition(pos);
    if (Engine::Rigidbody2D* body = puck->Rigidbody()) body->SetVelocity(dir);
    puck->gameObject()->SetActive(true);
    puck->OnAdded();
    mActivePucks.push_back(puck);
    puck->SetGameMotionActive(mIsMoving);
    puck->SetMotionLocked(false);
    return puck;
}

// Only a puck found in the active list goes back to the available one, so removing it twice can't
// store it twice.
void GameLogic::RemovePuck(Puck* puck) {
    auto it = std::find(mActivePucks.begin(), mActivePucks.end(), puck);
    if (it != mActivePucks.end()) {
        mActivePucks.erase(it);
        mAvailablePucks.push_back(puck);
    }
    puck->gameObject()->SetActive(false);
}

void GameLogic::ShowInGameMessage(const std::string& message) {
    if (m_InGameMessage) m_InGameMessage->Show(message);
}

// A puck that is no longer in play is ignored. The puck stays in the active list until its death
// has played, and the score changes only then.
void GameLogic::OnPuckEnteredEndZone(Puck* puck) {
    if (std::find(mActivePucks.begin(), mActivePucks.end(), puck) == mActivePucks.end()) return;
    puck->PlayDeath([this, puck] {
        // Counted straight into the finished totals, as the round's state has no count of lost
        // pucks for AddRound to add.
        ++mFinished.pucksLost;
        const float x = puck->transform().position().x;
        RemovePuck(puck);
        if (CurrentGameMode() != GameMode::SinglePlayer) {
            mLeftScoredLast = x > 0.0f; // a puck lost on the right half scores for the left side
            if (mLeftScoredLast)
                m_GameState->SetVersusPtsLeft(m_GameState->VersusPtsLeft() + 1);
            else
                m_GameState->SetVersusPtsRight(m_GameState->VersusPtsRight() + 1);
            if (m_ObstacleManager) {
                m_ObstacleManager->ForceRemoveCurrent();
                m_ObstacleManager->ResetForContinue();
            }
            const bool over =
                std::max(m_GameState->VersusPtsLeft(), m_GameState->VersusPtsRight()) >= VERSUS_TARGET_SCORE;
            if (over) Replay::RoundReplay::RoundEnded(*m_GameState);
            BasicFSMState* next = over ? m_VersusGameOverState : m_VersusPlayerScoredState;
            // At most the cast matching the chosen state succeeds, and a null state fails both, so
            // only the label about to show is updated.
            if (auto* scored = dynamic_cast<State_VersusPlayerScored*>(next))
                scored->UpdateLabel(mLeftScoredLast);
            if (auto* won = dynamic_cast<State_VersusGameOver*>(next)) won->UpdateLabel(mLeftScoredLast);
            if (m_StateMachine && next) m_StateMachine->SetState(next);
            return;
        }
        // With several pucks in play, losing one lets the round go on; only the last one ends it.
        if (mActivePucks.empty()) SinglePlayerGameOver();
    });
}

void GameLogic::SinglePlayerGameOver() {
    Replay::RoundReplay::RoundEnded(*m_GameState);
    // A replay's round leaves the player's stats, tables and saves as they were.
    if (!Replay::RoundReplay::Playing()) {
        // Recorded before the commit, so that the save includes this round's results.
        LevelProgress::RecordSinglePlayerGameOver(*mCurrentLevelDefinition, *m_GameState);
        // The round's stats and any unlock they completed are kept even if the game never gets further.
        ProgressSave::Commit("game over");
    }
    if (m_StateMachine && m_GameOverState) m_StateMachine->SetState(m_GameOverState);
    if (m_ObstacleManager) m_ObstacleManager->ForceRemoveCurrent();
}

namespace {
void AddRound(GameLogic::RunTotals& t, const GameState& round) {
    t.rounds += 1;
    t.points += round.Points();
    t.paddleHits += round.PaddleHits;
    t.obstaclesFaced += round.ObstaclesFaced;
    t.obstaclesPassed += round.ObstaclesPassed();
    t.versusLeft += round.VersusPtsLeft();
    t.versusRight += round.VersusPtsRight();
}
} // namespace

void GameLogic::AddRoundToTotals() {
    AddRound(mFinished, *m_GameState);
}

// Adds the running round to a copy, so asking twice never counts it twice. Two finished rounds of
// 100 points and a running one at 30 give 3 rounds and 230 points.
GameLogic::RunTotals GameLogic::Totals() const {
    RunTotals t = mFinished;
    if (mInited) AddRound(t, *m_GameState);
    return t;
}

// A held paddle goes straight to the given height; a released one eases back to height 0. With a
// frame of 0.02 s the step is 0.2 of the way, so 2.0 becomes 1.6, and the cap of 1 stops a long
// frame from overshooting.
void GameLogic::FollowTouch(Paddle* paddle, std::optional<float> held) {
    if (!paddle) return;
    Vector3 p = paddle->transform().position();
    float target;
    if (held)
        target = *held;
    else
        target = paddle->ClampHeight(p.y + (0.0f - p.y) * std::min(1.0f, 10.0f * Engine::Time::deltaTime()));
    // With the time scale at 0, or without a body, the transform is set directly, so a held paddle
    // still follows its finger.
    if (Engine::Time::timeScale() != 0.0f && paddle->Rigidbody())
        paddle->Rigidbody()->MovePosition({p.x, target});
    else
        paddle->transform().SetPosition({p.x, target, p.z});
}

// Gives nothing when the paddle isn't held. A world height supplied by the tracker wins and is
// used as it is; otherwise the touch's screen position is mapped, clamped and quantized. `held`
// may be true only when there is a touch tracker.
std::optional<float> GameLogic::HeldHeight(const Paddle* paddle, bool right, bool held,
                                           const Engine::Affine2* screenToWorld) const {
    if (!held || !paddle) return std::nullopt;
    if (const float* given = m_TouchTracker->WorldHeight(right)) return *given;
    if (!screenToWorld) return std::nullopt;
    const Vector2 screen = right ? m_TouchTracker->RightPosition() : m_TouchTracker->LeftPosition();
    // Whole steps of a height, so that a replay moves the paddle to exactly the same place.
    return Replay::QuantizeHeight(paddle->ClampHeight(screenToWorld->Apply(screen).y));
}

void GameLogic::Update() {
    if (!mInited) return;
    const bool leftHeld = m_TouchTracker && m_TouchTracker->LeftPressed();
    const bool rightHeld = m_TouchTracker && m_TouchTracker->RightPressed();
    // One read of the camera's map serves both paddles.
    const Engine::Affine2* toWorld =
        (leftHeld || rightHeld) && m_GameCamera ? &m_GameCamera->maps().screenToWorld : nullptr;
    const std::optional<float> left = HeldHeight(mCurrentLevelData->LeftPaddle, false, leftHeld, toWorld);
    const std::optional<float> right = HeldHeight(mCurrentLevelData->RightPaddle, true, rightHeld, toWorld);
    // Reports the very heights the paddles are about to take. The flags are needed because a
    // released paddle also passes 0, which is a valid held height.
    Replay::RoundReplay::ZonesRead(left.has_value(), left.value_or(0.0f), right.has_value(),
                                   right.value_or(0.0f));
    FollowTouch(mCurrentLevelData->LeftPaddle, left);
    FollowTouch(mCurrentLevelData->RightPaddle, right);
    if (mIsMoving) mGameMovingTime += Engine::Time::deltaTime();
}

} // namespace Plonkett::Game
