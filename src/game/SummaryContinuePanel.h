// The continue offer after a lost single-player round: spend one extra life to resume the round with
// its score and counts, earn lives through the earn-lives dialog, or decline and see the score panel.
// The continue button is only interactable while the player holds an extra life.
#pragma once
#include "core/IInputReceiver.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "fsm/BasicFSM.h"
#include <cstdint>

namespace Engine {
class Button;
class Label;
} // namespace Engine

namespace Plonkett::UI::Overlays {
class EarnLivesOverlay;
}

namespace Plonkett::Game {

class State_GameSummary;

class SummaryContinuePanel : public Engine::Component, public Corvane::Utils::Input::IInputReceiver {
public:
    SummaryContinuePanel();

    Corvane::Utils::BasicFSM::BasicFSMState* m_RestartState = nullptr;
    UI::Overlays::EarnLivesOverlay* m_EarnLivesOverlay = nullptr;
    Engine::Button* m_ContinueButton = nullptr;
    /// Optional: says how many extra lives the player holds.
    Engine::Label* m_LivesHeldLabel = nullptr;

    void Event_OnContinueGameClick();
    void Event_OnEarnLivesClick();
    void Event_OnCancelClick();
    /// The back key declines; true when it was taken.
    bool ProcessInput() override;

    bool acceptingInput() const { return mAcceptingInput; }
    /// An extra life is held, so continuing is possible.
    static bool CanContinue();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Routine ContinueRoutine();
    void ShowLivesHeld();
    State_GameSummary* mSummaryState = nullptr;
    bool mAcceptingInput = true;
    /// The lives count and texts version the lives label last showed.
    int mShownLives = -1;
    uint64_t mShownTexts = 0;
};

} // namespace Plonkett::Game
