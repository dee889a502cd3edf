// Play: the pucks move and points count while at least one touch zone is held.
#pragma once
#include "fsm/BasicFSM.h"

namespace Plonkett::Game {

class GameLogic;
class TouchTracker;

class State_GamePlay : public Corvane::Utils::BasicFSM::BasicFSMState {
public:
    TouchTracker* m_TouchTracker = nullptr;
    GameLogic* m_GameLogic = nullptr;
    /// Entered when both zones are released.
    BasicFSMState* m_ReleasedState = nullptr;

    void StateEnter(const StateList& destination, const StateList& origin) override;
    void StateExit() override;
    void Update() override;
};

} // namespace Plonkett::Game
