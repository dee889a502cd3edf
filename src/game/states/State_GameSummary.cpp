/*
 * Leads the player from the end of a round to the next state. StateEnter opens with the continue
 * panel, ShowScorePanel stores the score and swaps the panels, and TransitionOut keeps the
 * requested state until Event_AnimTransOutComplete enters it. The animation events reach their
 * handlers by the names registered in the constructor. The mixer snapshot follows the same path,
 * changed on entry and set to Normal on the way out.
 */
#include "game/states/State_GameSummary.h"
#include "audio/AudioIds.h"
#include "audio/GameAudio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/NamedHandler.h"
#include "game/GameLevelDefinition.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/SummaryContinuePanel.h"
#include "game/SummaryScorePanel.h"
#include "game/TouchTracker.h"
#include "game/states/StateAnimation.h"
#include "persistence/HighScoreDates.h"
#include "persistence/ProgressSave.h"
#include "persistence/StatsData.h"
#include "ui/AnimatedModalBlocker.h"
#include <string>

namespace Plonkett::Game {

using Corvane::Persistence::StatsData;

State_GameSummary::State_GameSummary() {
    ENGINE_HANDLER(Event_AnimLogoBounce);
    ENGINE_HANDLER(Event_AnimSlideBegin);
    ENGINE_HANDLER(Event_AnimTransOutComplete);
}

void State_GameSummary::Snapshot(const char* name) {
    // The state's own mixer comes first. With no mixer at all, or no snapshot of that name, the
    // sound stays as it is.
    Engine::AudioMixer* mixer = m_AudioMixer;
    if (!mixer)
        if (GameAudio* rig = GameAudio::Instance()) mixer = rig->SharedMixer().get();
    if (Engine::AudioMixerSnapshot* snapshot = mixer ? mixer->FindSnapshot(name) : nullptr)
        snapshot->TransitionTo(1.0f);
}

void State_GameSummary::StateEnter(const StateList& destination, const StateList& origin) {
    BasicFSMState::StateEnter(destination, origin);
    if (m_ModalBlocker) m_ModalBlocker->Show();
    if (m_TouchTracker) m_TouchTracker->Clear();
    if (m_ContinuePanel) m_ContinuePanel->gameObject()->SetActive(true);
    if (m_ScorePanel) m_ScorePanel->gameObject()->SetActive(false);
    if (UITouchBlockOverlay) UITouchBlockOverlay->SetActive(false);
    AudioIds::Play2D(AudioIds::CurtainDown);
    Snapshot("MusicGameOver");
}

void State_GameSummary::StateExit() {
    BasicFSMState::StateExit();
    if (m_ScorePanel) m_ScorePanel->gameObject()->SetActive(false);
}

void State_GameSummary::ShowScorePanel() {
    GameLogic* logic = GameLogic::Instance();
    GameState* round = logic ? logic->GetGameState() : nullptr;
    const GameLevelDefinition* level = logic ? logic->CurrentLevelDefinition() : nullptr;
    // ScoreSaved lives on the round, so calling this again swaps the panels without adding a
    // second entry. A round with no points is not entered.
    if (round && !round->ScoreSaved && round->Points() > 0 && level) {
        const std::string table = ToString(level->Id);
        ProgressSave::RoundEnd entry{table, round->Points()};
        // The rank has to come first, since the date is recorded under it and the commit carries
        // both.
        entry.rank = StatsData::AddScore(entry.level, entry.score);
        entry.date = Corvane::Persistence::UtcTimestamp::Now().UnixSeconds();
        Corvane::Persistence::HighScoreDates::Record(entry.level, entry.rank, entry.date);
        round->ScoreSaved = true;
        // The table and its dates are committed together, so that they always match.
        ProgressSave::Commit("round end", entry);
    }
    if (m_ContinuePanel) m_ContinuePanel->gameObject()->SetActive(false);
    if (m_ScorePanel) m_ScorePanel->gameObject()->SetActive(true);
}

void State_GameSummary::TransitionOut(BasicFSMState* postAnimOutState) {
    // Must be stored before the animation is asked for: without a "TransitionOut" state the
    // completion handler runs inside PlayOrFinish and needs it at once.
    mPostAnimOutState = postAnimOutState;
    Snapshot("Normal");
    AudioIds::Play2D(AudioIds::PostGameSlideOut);
    PlayOrFinish(gameObject(), "TransitionOut", [this] { Event_AnimTransOutComplete(); });
}

void State_GameSummary::Event_AnimLogoBounce() {
    AudioIds::Play2D(AudioIds::LogoSqueek);
}

void State_GameSummary::Event_AnimSlideBegin() {
    AudioIds::Play2D(AudioIds::PostGameSlideIn);
}

void State_GameSummary::Event_AnimTransOutComplete() {
    BasicFSMState* next = mPostAnimOutState;
    // Cleared before the switch, so a repeated end event finds nothing to enter.
    mPostAnimOutState = nullptr;
    if (next) Root()->SetState(next);
}

} // namespace Plonkett::Game
