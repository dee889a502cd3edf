// Play: the pucks move and points count while at least one touch zone is held. Releasing both zones,
// the window losing focus, the P key or the back key (Escape, the pad's B or Start) leave play for the
// waiting state, so nothing runs unseen; a note there says how to play on.
#pragma once
#include "core/IInputReceiver.h"
#include "fsm/BasicFSM.h"

namespace Plonkett::Game {

class GameLogic;
class TouchTracker;

class State_GamePlay : public Corvane::Utils::BasicFSM::BasicFSMState,
                       public Corvane::Utils::Input::IInputReceiver {
public:
    TouchTracker* m_TouchTracker = nullptr;
    GameLogic* m_GameLogic = nullptr;
    /// Entered when both zones are released (or play is paused).
    BasicFSMState* m_ReleasedState = nullptr;
    /// Shown from a pause until play resumes (it lives in the waiting state's layer); may be null.
    Engine::GameObject* m_PausedNote = nullptr;

    void StateEnter(const StateList& destination, const StateList& origin) override;
    void StateExit() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnEnable() override;
    void OnDisable() override;
    /// The back key pauses. Taken through the input router so that the waiting state it opens hears the
    /// same press only from the next frame on, and does not take it as a way back to the menu.
    bool ProcessInput() override;

    /// Frees both zones and leaves play; the round resumes only when both are held again. A replay's tape
    /// notes it (atFrameStart: the game lost focus before the frame's updates).
    void Pause(bool atFrameStart = false);

private:
    void Leave();
};

} // namespace Plonkett::Game
