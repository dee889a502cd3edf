#include "game/states/State_StartAwaitingReady.h"
#include "game/GameLogic.h"
#include "game/TouchTracker.h"

namespace Plonkett::Game {

void State_StartAwaitingReady::StateEnter(const StateList& destination, const StateList& origin) {
    BasicFSMState::StateEnter(destination, origin);
    const bool fromCountdown = !origin.empty() && origin.back() == m_ReadyCountdownState;
    if (m_ResetGame && !fromCountdown)
        if (GameLogic* logic = GameLogic::Instance()) logic->Reset();
    if (m_LeftTouchPanel) m_LeftTouchPanel->SetActive(true);
    if (m_RightTouchPanel) m_RightTouchPanel->SetActive(true);
}

void State_StartAwaitingReady::Update() {
    if (!m_TouchTracker) return;
    // A prompt hides while its zone is held and comes back when it is released.
    if (m_LeftTouchPanel && m_LeftTouchPanel->activeSelf() == m_TouchTracker->LeftPressed())
        m_LeftTouchPanel->SetActive(!m_TouchTracker->LeftPressed());
    if (m_RightTouchPanel && m_RightTouchPanel->activeSelf() == m_TouchTracker->RightPressed())
        m_RightTouchPanel->SetActive(!m_TouchTracker->RightPressed());
    if (m_TouchTracker->BothPressed() && m_ReadyCountdownState) Root()->SetState(m_ReadyCountdownState);
}

} // namespace Plonkett::Game
