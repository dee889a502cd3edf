// Waits until both touch zones are held. The prompt panel of a side hides while its zone is held; the
// round resets on entry when m_ResetGame is set, unless it comes back from its own count-down. The back
// key (or the menu button) leaves for the main menu behind the curtains.
#pragma once
#include "core/IInputReceiver.h"
#include "fsm/BasicFSM.h"

namespace Plonkett::Game {

class TouchTracker;

class State_StartAwaitingReady : public Corvane::Utils::BasicFSM::BasicFSMState,
                                 public Corvane::Utils::Input::IInputReceiver {
public:
    TouchTracker* m_TouchTracker = nullptr;
    Engine::GameObject* m_LeftTouchPanel = nullptr;
    Engine::GameObject* m_RightTouchPanel = nullptr;
    BasicFSMState* m_ReadyCountdownState = nullptr;
    bool m_ResetGame = false;

    void StateEnter(const StateList& destination, const StateList& origin) override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void Evt_MenuBtnClick();
    bool ProcessInput() override;
};

} // namespace Plonkett::Game
