/*
 * Reloads a countdown on each entry and asks the root for the next state once it runs out; without
 * a next state it just keeps counting.
 */
#include "game/states/GenericState_Timed.h"
#include "engine/base/Time.h"

namespace Plonkett::Game {

void GenericState_Timed::StateEnter(const StateList& destination, const StateList& origin) {
    BasicFSMState::StateEnter(destination, origin);
    mCountDown = m_DisplayTime;
}

void GenericState_Timed::Update() {
    mCountDown -= m_UseScaledTime ? Engine::Time::deltaTime() : Engine::Time::unscaledDeltaTime();
    if (mCountDown <= 0.0f && m_NextState) Root()->SetState(m_NextState);
}

} // namespace Plonkett::Game
