/*
 * Ties the game's movement to this state's lifetime: entering switches it on and any exit switches
 * it off, so the ways out only need to change state.
 */
#include "game/states/State_GamePlay.h"
#include "audio/AudioIds.h"
#include "engine/input/Input.h"
#include "game/GameLogic.h"
#include "game/TouchTracker.h"

namespace Plonkett::Game {

void State_GamePlay::StateEnter(const StateList& destination, const StateList& origin) {
    BasicFSMState::StateEnter(destination, origin);
    if (m_GameLogic) m_GameLogic->SetIsMoving(true);
    AudioIds::Play2D(AudioIds::CountDown2);
}

void State_GamePlay::StateExit() {
    BasicFSMState::StateExit();
    if (m_GameLogic) m_GameLogic->SetIsMoving(false);
}

void State_GamePlay::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::P)) {
        Pause();
        // Pause() has already asked for the state change; falling through could ask again in the
        // same frame.
        return;
    }
    if (m_TouchTracker && !m_TouchTracker->LeftPressed() && !m_TouchTracker->RightPressed() &&
        m_ReleasedState)
        Root()->SetState(m_ReleasedState);
}

void State_GamePlay::OnApplicationFocus(bool hasFocus) {
    // An inactive state must not pull the flow into the waiting state.
    if (!hasFocus && gameObject()->activeInHierarchy()) Pause();
}

void State_GamePlay::Pause() {
    if (m_TouchTracker) m_TouchTracker->Clear();
    if (m_ReleasedState) Root()->SetState(m_ReleasedState);
}

} // namespace Plonkett::Game
