/*
 * Samples the game once per frame and builds up mRecord by comparing the current totals with the
 * last ones seen. Update handles losses first, then obstacle changes, then paddle hits, and adds
 * moving time last, so a loss is charged to the obstacle known from the frame before. Running
 * stretches live in separate timers until an event closes them; Snapshot closes them in a copy. At
 * game over that copy becomes the record and Update stops changing it.
 */
#include "game/RoundRecorder.h"
#include "engine/base/Time.h"
#include "engine/input/Application.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/Puck.h"
#include "game/StatIds.h"
#include "game/obstacles/GameObstacleAbstract.h"
#include "game/obstacles/GameObstacleManager.h"
#include "persistence/StatsData.h"
#include <algorithm>

namespace Plonkett::Game {

using Obstacles::GameObstacleState;

namespace {
// With Speed 10 and a share of 0.5, anything below 5 counts as held. The boost does not raise this
// limit.
bool Held(Puck* puck, float slowShare) {
    if (!puck->IsMoving()) return true;
    Engine::Rigidbody2D* body = puck->Rigidbody();
    const float speed = body ? body->velocity().magnitude() : 0.0f;
    return speed < puck->Speed * slowShare;
}
} // namespace

void RoundRecorder::Record::NoteLoss(float seconds, bool lifeLost, const std::string& onField) {
    // Extra multi-ball pucks may go while one is still in play: only a loss that leaves none costs the
    // player a life, and only that is charged to the obstacle on the field.
    if (!lifeLost) {
        ++extrasLost;
        return;
    }
    // The negative start value marks "no loss yet", so later losses leave the first time alone.
    if (firstLossSeconds < 0.0f) firstLossSeconds = seconds;
    ++livesLost;
    if (onField.empty())
        ++livesLostWithoutObstacle;
    else
        obstacles[onField].pucksLost += 1;
}

std::string RoundRecorder::OnFieldName() const {
    return mOnField ? mOnField->gameObject()->name() : std::string();
}

// Adds one entry per appearance, even when it is 0. A hold still running counts too: a longest of
// 1.2 and a running 2.0 give 2.0. The name is read through mOnField, so the pointer is cleared
// afterwards.
void RoundRecorder::CloseAppearance() {
    if (!mOnField) return;
    mRecord.obstacles[OnFieldName()].holds.push_back(std::max(mLongestHold, mHold));
    mOnField = nullptr;
    mHold = mLongestHold = 0.0f;
}

void RoundRecorder::Update() {
    GameLogic* logic = GameLogic::Instance();
    if (!logic || !logic->inited() || mRecord.gameOver) return;
    GameState* state = logic->GetGameState();
    const float dt = Engine::Time::deltaTime();

    const int lost = logic->Totals().pucksLost;
    const bool noneLeft = logic->ActivePucks().empty();
    // If the total goes from 3 to 5 with no puck left, the first loss counts as an extra and the
    // second as a life.
    for (; mLastLost < lost; ++mLastLost) {
        // Of several pucks lost in one frame only the last can leave none in play.
        const bool lifeLost = noneLeft && mLastLost + 1 == lost;
        mRecord.NoteLoss(mRecord.movingSeconds, lifeLost, OnFieldName());
        if (!lifeLost || GameLogic::CurrentGameMode() != GameMode::SinglePlayer) continue;
        mRecord.longestWithoutPaddleHit = std::max(mRecord.longestWithoutPaddleHit, mWithoutHit);
        mWithoutHit = 0.0f;
        if (Corvane::Persistence::StatsData::Get(StatIds::NumOfLives) > 0) continue;
        // Must be taken before gameOver is set, because Snapshot returns a finished record as it
        // is, without closing stretches or filling in points and hits.
        Record closed = Snapshot();
        mRecord = closed;
        mRecord.gameOver = true;
        if (m_QuitAtGameOver) Engine::Application::Quit();
        return;
    }

    GameObstacleManager* manager = logic->Obstacles();
    Obstacles::GameObstacleAbstract* current = manager ? manager->CurrentObstacle() : nullptr;
    // A disabled obstacle counts as none, so the same one coming back later is a new appearance.
    if (current && current->State() == GameObstacleState::Disabled) current = nullptr;
    if (current != mOnField) {
        CloseAppearance();
        if (current) mRecord.obstacles[current->gameObject()->name()].appearances += 1;
        if (current && current == manager->m_ExtraLifeObstacle) ++mRecord.extraLivesShown;
        mOnField = current;
    }

    if (state && state->PaddleHits != mLastHits) {
        mRecord.longestWithoutPaddleHit = std::max(mRecord.longestWithoutPaddleHit, mWithoutHit);
        mWithoutHit = 0.0f;
        mLastHits = state->PaddleHits;
    }
    // While the round stands still the timers pause but are not closed, so a hold can go on across
    // the pause.
    if (!logic->IsMoving()) return;
    mRecord.movingSeconds += dt;
    mWithoutHit += dt;
    if (state && mRecord.unlockSeconds < 0.0f && state->ObstaclesPassed() >= m_UnlockObstacles)
        mRecord.unlockSeconds = mRecord.movingSeconds;
    bool held = false;
    for (Puck* puck : logic->ActivePucks())
        held = held || Held(puck, m_SlowShare);
    // One held puck is enough. When none is held, the run ends: holds of 0.4 and then 0.9 seconds
    // leave 0.9 as the longest.
    if (held && mOnField) {
        mHold += dt;
    } else {
        mLongestHold = std::max(mLongestHold, mHold);
        mHold = 0.0f;
    }
}

// Works on a copy, so it can be called repeatedly mid-round without adding the unfinished
// appearance to mRecord twice.
RoundRecorder::Record RoundRecorder::Snapshot() const {
    Record r = mRecord;
    if (r.gameOver) return r;
    r.longestWithoutPaddleHit = std::max(r.longestWithoutPaddleHit, mWithoutHit);
    if (mOnField) r.obstacles[OnFieldName()].holds.push_back(std::max(mLongestHold, mHold));
    if (GameLogic* logic = GameLogic::Instance(); logic && logic->GetGameState()) {
        const GameState& s = *logic->GetGameState();
        r.obstaclesPassed = s.ObstaclesPassed();
        r.points = s.Points();
        r.paddleHits = s.PaddleHits;
    }
    return r;
}

} // namespace Plonkett::Game
