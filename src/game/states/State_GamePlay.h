// Play: the pucks move and points count while at least one touch zone is held. Releasing both zones,
// the window losing focus or the P key leave play for the waiting state, so nothing runs unseen.
#pragma once
#include "fsm/BasicFSM.h"

namespace Plonkett::Game {

class GameLogic;
class TouchTracker;

class State_GamePlay : public Corvane::Utils::BasicFSM::BasicFSMState {
public:
    TouchTracker* m_TouchTracker = nullptr;
    GameLogic* m_GameLogic = nullptr;
    /// Entered when both zones are released (or play is paused).
    BasicFSMState* m_ReleasedState = nullptr;

    void StateEnter(const StateList& destination, const StateList& origin) override;
    void StateExit() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    /// Frees both zones and leaves play; the round resumes only when both are held again.
    void Pause();
};

} // namespace Plonkett::Game
