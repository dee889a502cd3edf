// A versus point that does not end the match: names the side that scored, then places a new puck
// keeping the points and hands over to its next state (which must not reset the round again).
#pragma once
#include "fsm/BasicFSM.h"

namespace Engine {
class Label;
}

namespace Plonkett::Game {

class TouchTracker;

class State_VersusPlayerScored : public Corvane::Utils::BasicFSM::BasicFSMState {
public:
    State_VersusPlayerScored();

    TouchTracker* m_TouchTracker = nullptr;
    Engine::Label* m_MainLabel = nullptr;
    BasicFSMState* m_NextState = nullptr;

    /// Called by the round controller just before the state is entered.
    void UpdateLabel(bool leftPlayerScored);
    void StateEnter(const StateList& destination, const StateList& origin) override;
    void Evt_AnimComplete();
};

/// "sideScored" or "sideWon" formatted with the text of the scoring side.
std::string VersusSideText(const char* path, bool leftPlayerScored);

} // namespace Plonkett::Game
