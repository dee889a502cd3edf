#include "game/states/State_GamePlay.h"
#include "game/GameLogic.h"
#include "game/TouchTracker.h"

namespace Plonkett::Game {

void State_GamePlay::StateEnter(const StateList& destination, const StateList& origin) {
    BasicFSMState::StateEnter(destination, origin);
    if (m_GameLogic) m_GameLogic->SetIsMoving(true);
}

void State_GamePlay::StateExit() {
    BasicFSMState::StateExit();
    if (m_GameLogic) m_GameLogic->SetIsMoving(false);
}

void State_GamePlay::Update() {
    if (m_TouchTracker && !m_TouchTracker->LeftPressed() && !m_TouchTracker->RightPressed() &&
        m_ReleasedState)
        Root()->SetState(m_ReleasedState);
}

} // namespace Plonkett::Game
