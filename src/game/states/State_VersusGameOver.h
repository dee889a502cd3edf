// The versus match is won: names the winning side over particles, and offers the menu and a restart;
// the back key leads to the menu.
#pragma once
#include "core/IInputReceiver.h"
#include "fsm/BasicFSM.h"

namespace Engine {
class Label;
class ParticleSystem;
} // namespace Engine

namespace Plonkett::Game {

class TouchTracker;

class State_VersusGameOver : public Corvane::Utils::BasicFSM::BasicFSMState,
                             public Corvane::Utils::Input::IInputReceiver {
public:
    State_VersusGameOver();

    TouchTracker* m_TouchTracker = nullptr;
    Engine::Label* m_MainLabel = nullptr;
    Engine::ParticleSystem* m_LeftParticleSystem = nullptr;
    Engine::ParticleSystem* m_RightParticleSystem = nullptr;
    BasicFSMState* m_RestartState = nullptr;

    void InitState(Corvane::Utils::BasicFSM::BasicFSMRoot* root, BasicFSMState* parent) override;
    void StateEnter(const StateList& destination, const StateList& origin) override;
    /// Called by the round controller just before the state is entered.
    void UpdateLabel(bool leftPlayerScored);

    void Evt_MenuBtnClick();
    void Evt_RestartGameClick();
    void Evt_AnimTransOutComplete();
    /// The back key goes back to the menu, as the menu button does.
    bool ProcessInput() override;
    void OnEnable() override;
    void OnDisable() override;

    bool leavingScreen() const { return mLeavingScreen; }

private:
    bool mLeavingScreen = false;
};

} // namespace Plonkett::Game
