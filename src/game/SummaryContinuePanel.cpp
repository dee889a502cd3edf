/*
 * Runs the continue offer from the moment the panel is enabled until the player resumes or
 * declines. The stored lives count decides whether continuing is possible, and it is read afresh
 * each frame and again on the click. mAcceptingInput is the shared gate: ContinueRoutine closes it
 * once a life is spent, which stops further continue, cancel and back-key input until OnEnable
 * opens it again.
 */
#include "game/SummaryContinuePanel.h"
#include "audio/AudioIds.h"
#include "core/InputManager.h"
#include "engine/input/Input.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/NamedHandler.h"
#include "engine/ui/Button.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/StatIds.h"
#include "game/states/State_GameSummary.h"
#include "localization/Localization.h"
#include "persistence/ProgressSave.h"
#include "persistence/StatsData.h"
#include "ui/overlays/EarnLivesOverlay.h"

namespace Plonkett::Game {

using Corvane::Persistence::StatsData;

SummaryContinuePanel::SummaryContinuePanel() {
    ENGINE_HANDLER(Event_OnContinueGameClick);
    ENGINE_HANDLER(Event_OnEarnLivesClick);
    ENGINE_HANDLER(Event_OnCancelClick);
}

void SummaryContinuePanel::Awake() {
    mSummaryState = GetComponentInParent<State_GameSummary>(true);
}

bool SummaryContinuePanel::CanContinue() {
    return StatsData::Get(StatIds::NumOfLives) > 0;
}

void SummaryContinuePanel::OnEnable() {
    Corvane::Utils::Input::InputManager::Register(this, Corvane::Utils::Input::InputReceiverPriority::Default,
                                                  true);
    mAcceptingInput = true;
    // No real count is -1, so the label is written afresh on each showing.
    mShownLives = -1;
    ShowLivesHeld();
    // Lifts the touch block that an earlier continue switched on.
    if (mSummaryState && mSummaryState->UITouchBlockOverlay)
        mSummaryState->UITouchBlockOverlay->SetActive(false);
}

void SummaryContinuePanel::Update() {
    // Lives can arrive while the panel shows (an advert, the regeneration clock).
    if (m_ContinueButton) m_ContinueButton->SetInteractable(mAcceptingInput && CanContinue());
    ShowLivesHeld();
}

// Sets the text when the count or the texts version has changed, so it is cheap to call each frame
// and still follows a change of texts at an equal count.
void SummaryContinuePanel::ShowLivesHeld() {
    const int lives = StatsData::Get(StatIds::NumOfLives);
    const uint64_t texts = Halverd::Localization::Localization::TextsVersion();
    if (!m_LivesHeldLabel || (lives == mShownLives && texts == mShownTexts)) return;
    mShownLives = lives;
    mShownTexts = texts;
    m_LivesHeldLabel->SetText(Halverd::Localization::Localization::Format("summary_livesHeld", lives));
}

void SummaryContinuePanel::Event_OnContinueGameClick() {
    // A player without an extra life cannot continue; the lives count never goes below zero.
    if (!mAcceptingInput || !CanContinue()) return;
    AudioIds::Play2D(AudioIds::ButtonClick);
    StartRoutine(ContinueRoutine());
}

// The life is spent and committed before the half-second wait, so leaving during the wait does not
// give it back.
Engine::Routine SummaryContinuePanel::ContinueRoutine() {
    StatsData::Increment(StatIds::NumOfLives, -1);
    ProgressSave::Commit("continue");
    if (mSummaryState && mSummaryState->UITouchBlockOverlay)
        mSummaryState->UITouchBlockOverlay->SetActive(true);
    mAcceptingInput = false;
    GameLogic* logic = GameLogic::Instance();
    if (logic && logic->GetGameState()) logic->GetGameState()->LivesUsed += 1;
    co_await Engine::WaitForSeconds{0.5f};
    // The instance is fetched again because it may have changed during the wait. The flag is
    // raised before the transition, so it is already set when the restart state takes over.
    if ((logic = GameLogic::Instance())) logic->ContinueInProgress = true;
    if (mSummaryState) mSummaryState->TransitionOut(m_RestartState);
}

// The panel stays as it is; Update enables the continue button once a life has arrived.
void SummaryContinuePanel::Event_OnEarnLivesClick() {
    AudioIds::Play2D(AudioIds::ButtonClick);
    if (m_EarnLivesOverlay) m_EarnLivesOverlay->Show();
}

void SummaryContinuePanel::Event_OnCancelClick() {
    if (!mAcceptingInput) return;
    AudioIds::Play2D(AudioIds::ButtonClickBack);
    if (mSummaryState) mSummaryState->ShowScorePanel();
}

// Returns false while a continue is under way, so the back key is then not reported as taken here.
bool SummaryContinuePanel::ProcessInput() {
    if (!mAcceptingInput || !Engine::Input::backKeyDown()) return false;
    Event_OnCancelClick();
    return true;
}

void SummaryContinuePanel::OnDisable() {
    Corvane::Utils::Input::InputManager::Deregister(this);
}

} // namespace Plonkett::Game
