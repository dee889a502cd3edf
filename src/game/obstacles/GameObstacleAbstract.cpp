/*
 * Holds the state changes and life timer that concrete obstacles build on. Subclasses move the
 * state through SetState, and the frame handler calls the virtual ExitObstacle when an Active
 * obstacle has outstayed its time.
 */
#include "game/obstacles/GameObstacleAbstract.h"
#include "game/GameLogic.h"
#include "game/obstacles/GameObstacleManager.h"

namespace Plonkett::Game::Obstacles {

void GameObstacleAbstract::Init(GameLogic* gameLogic) {
    mGameLogic = gameLogic;
    if (m_MaxLifeSeconds <= 0 && gameLogic && gameLogic->Obstacles())
        m_MaxLifeSeconds = gameLogic->Obstacles()->DefaultObstacleLifeTimeSecs();
}

void GameObstacleAbstract::SetState(GameObstacleState state) {
    const GameObstacleState old = mState;
    mState = state;
    if (state == GameObstacleState::Active)
        mActiveMovingTimeStamp = mGameLogic ? mGameLogic->GameMovingTime() : 0.0f;
    // The new state is already stored when listeners run, so one that causes the same state to be
    // set again raises no second event.
    if (state != old) OnStateChange.Invoke(this, state);
}

void GameObstacleAbstract::CheckForMaxTimeLifeExpiry() {
    // Moving time, not clock time: with a life of 20, an obstacle activated at 12 leaves on the
    // first frame past 32.
    if (mState == GameObstacleState::Active && mGameLogic &&
        mGameLogic->GameMovingTime() - mActiveMovingTimeStamp > static_cast<float>(m_MaxLifeSeconds))
        ExitObstacle();
}

void GameObstacleAbstract::EnterObstacle() {
    SetState(GameObstacleState::Entering);
}

void GameObstacleAbstract::ExitObstacle() {
    SetState(GameObstacleState::Exiting);
}

void GameObstacleAbstract::OnDestroy() {
    OnStateChange.Clear();
}

void GameObstacleAbstract::Update() {
    CheckForMaxTimeLifeExpiry();
}

void GameObstacleAbstract::OnDisable() {
    SetState(GameObstacleState::Disabled);
}

} // namespace Plonkett::Game::Obstacles
