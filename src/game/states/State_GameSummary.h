// The end-of-round summary of a single-player round: the continue offer first, then the score panel.
// Dims the music while it shows; its exit animation hands over to the state a panel asked for.
#pragma once
#include "fsm/BasicFSM.h"

namespace Engine {
class AudioMixer;
}

namespace Plonkett::UI {
class AnimatedModalBlocker;
}

namespace Plonkett::Game {

class SummaryContinuePanel;
class SummaryScorePanel;
class TouchTracker;

class State_GameSummary : public Corvane::Utils::BasicFSM::BasicFSMState {
public:
    State_GameSummary();

    SummaryContinuePanel* m_ContinuePanel = nullptr;
    SummaryScorePanel* m_ScorePanel = nullptr;
    UI::AnimatedModalBlocker* m_ModalBlocker = nullptr;
    TouchTracker* m_TouchTracker = nullptr;
    /// Swallows every touch while a panel hands over.
    Engine::GameObject* UITouchBlockOverlay = nullptr;
    /// The game's mixer; null takes the shared one of the audio rig.
    Engine::AudioMixer* m_AudioMixer = nullptr;

    void StateEnter(const StateList& destination, const StateList& origin) override;
    /// Switches the score panel off with the summary, so that the next summary does not wake it (and
    /// count a completed game) before the continue offer takes its place.
    void StateExit() override;

    /// Enters the round's score in the level's table (once per round) and swaps to the score panel.
    void ShowScorePanel();
    /// Plays the exit animation, then enters the given state.
    void TransitionOut(BasicFSMState* postAnimOutState);

    void Event_AnimLogoBounce();
    void Event_AnimSlideBegin();
    void Event_AnimTransOutComplete();

private:
    void Snapshot(const char* name);
    BasicFSMState* mPostAnimOutState = nullptr;
};

} // namespace Plonkett::Game
