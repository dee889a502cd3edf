/*
 * Brings a wall of blocks in and out by starting one delayed routine per block, while the
 * obstacle's own state moves separately. Hits on breakable blocks go to the base class, which may
 * call for the exit early. Leaving is timed by a countdown set in ExitObstacle and run down in
 * Update, not by the blocks' animations.
 */
#include "game/obstacles/BreakOutStatic.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/GameObject.h"
#include "game/obstacles/utils/BreakOutCollider.h"

namespace Plonkett::Game::Obstacles {

void BreakOutStatic::Init(GameLogic* gameLogic) {
    GameObstacleAbstract::Init(gameLogic);
    if (m_Colliders.empty()) {
        mUseSpacedSequence = false;
        m_Colliders = gameObject()->GetComponentsInChildren<Utils::BreakOutCollider>(true);
    }
    Listen(m_Colliders);
}

void BreakOutStatic::EnterObstacle() {
    GameObstacleAbstract::EnterObstacle();
    ClearRemoved();
    for (size_t i = 0; i < m_Colliders.size(); ++i) {
        m_Colliders[i]->gameObject()->SetActive(false);
        StartRoutine(
            DelayedAnimIn(m_Colliders[i], mUseSpacedSequence ? SEQUENCE_STEP * static_cast<float>(i) : 0.0f));
    }
    // Active is set before the delayed blocks have appeared, so their entry uses up life time:
    // with 21 listed blocks the last shows 1.0 s in.
    SetState(GameObstacleState::Active);
}

Engine::Routine BreakOutStatic::DelayedAnimIn(Utils::BreakOutCollider* col, float delay) {
    co_await Engine::WaitForSeconds{delay};
    col->gameObject()->SetActive(true);
    col->Reset();
    col->TransitionIn();
}

Engine::Routine BreakOutStatic::DelayedAnimOut(Utils::BreakOutCollider* col, float delay) {
    co_await Engine::WaitForSeconds{delay};
    col->TransitionOut();
}

void BreakOutStatic::OnBlockHit(Utils::BreakOutCollider* col) {
    Engine::Log::Debug(std::string("collision ") + (col->RemoveOnCollision() ? "True" : "False"), this);
    if (!col->RemoveOnCollision()) return;
    KnockOut(col, m_Colliders);
}

void BreakOutStatic::ExitObstacle() {
    GameObstacleAbstract::ExitObstacle();
    int standing = 0;
    for (Utils::BreakOutCollider* col : m_Colliders) {
        if (IsRemoved(col)) continue;
        StartRoutine(
            DelayedAnimOut(col, mUseSpacedSequence ? SEQUENCE_STEP * static_cast<float>(standing) : 0.0f));
        ++standing;
    }
    // Only blocks still standing take a slot, so knocked-out ones leave no gap. With three listed
    // blocks and the middle one out, the others leave at 0 and 0.05 s and the countdown is 2 *
    // 0.05 + 1 = 1.1 s.
    mExitDelay = (mUseSpacedSequence ? SEQUENCE_STEP * static_cast<float>(standing) : 0.0f) + EXIT_TIME;
}

void BreakOutStatic::Update() {
    CheckForMaxTimeLifeExpiry();
    if (State() != GameObstacleState::Exiting) return;
    mExitDelay -= Engine::Time::deltaTime();
    if (mExitDelay < 0.0f) SetState(GameObstacleState::Disabled);
}

} // namespace Plonkett::Game::Obstacles
