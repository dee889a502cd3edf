// The count-down while both zones stay held: its animation (started when the state's object turns on)
// sets the label step by step and ends the state; releasing a zone aborts it.
#pragma once
#include "fsm/BasicFSM.h"
#include <string>

namespace Engine {
class Label;
}

namespace Plonkett::Game {

class TouchTracker;

class State_StartCountDown : public Corvane::Utils::BasicFSM::BasicFSMState {
public:
    State_StartCountDown();

    TouchTracker* m_TouchTracker = nullptr;
    BasicFSMState* m_AbortState = nullptr;
    BasicFSMState* m_SuccessState = nullptr;
    Engine::Label* m_CountDownLabel = nullptr;

    void Update() override;

    /// Shows the text of "countdown_" + key.
    void Evt_AnimSetLabel(const std::string& key);
    void Evt_AnimPulseAxex() {}
    void Evt_AnimComplete();
};

} // namespace Plonkett::Game
