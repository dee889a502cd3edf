// Waits until both touch zones are held. The prompt panel of a side hides (with a sound) while its zone
// is held, and the rings sit on the paddles. The round resets on entry when m_ResetGame is set, unless it
// comes back from its own count-down. Offers the menu and restart buttons and the back key.
#pragma once
#include "core/IInputReceiver.h"
#include "fsm/BasicFSM.h"

namespace Engine {
class Camera;
}

namespace Plonkett::UI {
class AnimatedModalBlocker;
}

namespace Plonkett::Game {

class TouchTracker;

class State_StartAwaitingReady : public Corvane::Utils::BasicFSM::BasicFSMState,
                                 public Corvane::Utils::Input::IInputReceiver {
public:
    State_StartAwaitingReady();

    /// Camera of the canvas the panels and rings are drawn in; null for an overlay canvas.
    Engine::Camera* m_UICamera = nullptr;
    TouchTracker* m_TouchTracker = nullptr;
    Engine::GameObject* m_LeftTouchPanel = nullptr;
    Engine::GameObject* m_LeftRingAnim = nullptr;
    Engine::GameObject* m_RightTouchPanel = nullptr;
    Engine::GameObject* m_RightRingAnim = nullptr;
    UI::AnimatedModalBlocker* m_ModalBlocker = nullptr;
    BasicFSMState* m_ReadyCountdownState = nullptr;
    BasicFSMState* m_RestartState = nullptr;
    bool m_ResetGame = false;

    void StateEnter(const StateList& destination, const StateList& origin) override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void Evt_MenuBtnClick();
    void Evt_RestartGameClick();
    void Evt_AnimTransOutComplete();
    /// The back key opens the menu; true when it was taken.
    bool ProcessInput() override;

    bool leavingScreen() const { return mLeavingScreen; }

private:
    void FollowPanel(bool held, Engine::GameObject* panel);
    void PlaceRing(Engine::GameObject* ring, Engine::GameObject* panel, const Engine::GameObject* paddle);
    bool mLeavingScreen = false;
};

} // namespace Plonkett::Game
