#include "game/states/State_StartAwaitingReady.h"
#include "audio/AudioIds.h"
#include "core/InputManager.h"
#include "engine/input/Input.h"
#include "game/GameLogic.h"
#include "game/TouchTracker.h"
#include "ui/LoadingOverlay.h"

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

void State_StartAwaitingReady::OnEnable() {
    BasicFSMState::OnEnable();
    Corvane::Utils::Input::InputManager::Register(this, Corvane::Utils::Input::InputReceiverPriority::Default,
                                                  true);
}

void State_StartAwaitingReady::OnDisable() {
    Corvane::Utils::Input::InputManager::Deregister(this);
    BasicFSMState::OnDisable();
}

void State_StartAwaitingReady::Evt_MenuBtnClick() {
    UI::LoadingOverlay* overlay = UI::LoadingOverlay::Instance();
    if (!overlay || overlay->IsChangingScene()) return;
    AudioIds::Play2D(AudioIds::ButtonClickBack);
    overlay->ChangeScene("MainMenu");
}

bool State_StartAwaitingReady::ProcessInput() {
    if (!Engine::Input::backKeyDown()) return false;
    Evt_MenuBtnClick();
    return true;
}

} // namespace Plonkett::Game
