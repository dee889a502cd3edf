// A state that moves on to the next one after a time.
#pragma once
#include "fsm/BasicFSM.h"

namespace Plonkett::Game {

class GenericState_Timed : public Corvane::Utils::BasicFSM::BasicFSMState {
public:
    float m_DisplayTime = 1.0f;
    bool m_UseScaledTime = false;
    BasicFSMState* m_NextState = nullptr;

    void StateEnter(const StateList& destination, const StateList& origin) override;
    void Update() override;

private:
    float mCountDown = 0.0f;
};

} // namespace Plonkett::Game
