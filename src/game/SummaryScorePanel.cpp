/*
 * Shows the result of a round and leads on from there. Enabling the panel takes the round's
 * numbers and table rank, then starts the Tally routine, which counts the labels up in real time
 * and ends with the star, the fireworks and perhaps a rating request. The click handlers do not
 * wait for the tally; restart and menu share mLeaving, so only one of them acts per enable.
 * OnEnable has to set the rank and the tally length before it starts the routine, which reads
 * both.
 */
#include "game/SummaryScorePanel.h"
#include "audio/AudioIds.h"
#include "core/InputManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/platform/StoreReviewService.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/NamedHandler.h"
#include "game/GameLevelDefinition.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/MainMenuExit.h"
#include "game/StatIds.h"
#include "game/states/State_GameSummary.h"
#include "persistence/StatsData.h"
#include "replay/ReplayStore.h"
#include "replay/ReplayWatch.h"
#include "replay/RoundReplay.h"
#include "ui/overlays/HighScoresOverlay.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace Plonkett::Game {

using Corvane::Persistence::StatsData;

SummaryScorePanel::SummaryScorePanel() {
    ENGINE_HANDLER(Evt_OnRestartClick);
    ENGINE_HANDLER(Evt_HighScoresClickClick);
    ENGINE_HANDLER(Evt_MenuBtnClick);
    ENGINE_HANDLER(Evt_WatchReplayClick);
}

void SummaryScorePanel::Awake() {
    mSummaryState = GetComponentInParent<State_GameSummary>(true);
}

float SummaryScorePanel::TallyLength(int points, int obstaclesPassed, int livesUsed) {
    // The largest of the three sets the length: 450 points, 4 obstacles and 3 lives give 1.5, 0.8
    // and 0.6, so 1.5 seconds. With all three at 0 the lower bound of 0.2 keeps Tally from
    // dividing by zero; 900 points would give 3 and are cut to 2.
    const float longest = std::max({points / 300.0f, obstaclesPassed / 5.0f, livesUsed / 5.0f});
    return std::clamp(longest, 0.2f, 2.0f);
}

void SummaryScorePanel::OnEnable() {
    Corvane::Utils::Input::InputManager::Register(this, Corvane::Utils::Input::InputReceiverPriority::Default,
                                                  true);
    // An exit taken during an earlier enable leaves this set, and restart and menu would then
    // ignore their clicks.
    mLeaving = false;
    mTallyDone = false;
    GameLogic* logic = GameLogic::Instance();
    const GameState* round = logic ? logic->GetGameState() : nullptr;
    const GameLevelDefinition* level = logic ? logic->CurrentLevelDefinition() : nullptr;
    const int points = round ? round->Points() : 0;
    // A score of 0 never enters the table, so it holds no place there either.
    mHighScoreRank = level && points > 0 ? StatsData::TestScore(ToString(level->Id), points) : -1;
    StatsData::Increment(StatIds::GameCompleteCount, 1);
    if (m_HighScoreStar) m_HighScoreStar->SetActive(false);
    if (m_WatchReplayButton)
        m_WatchReplayButton->SetActive(level && !Replay::RoundReplay::Playing() &&
                                       Replay::ReplayStore::Load(ToString(level->Id), false).has_value());
    // Tally compares label texts, so starting from "0" means a count that stays 0 makes no click.
    for (Engine::Label* label : {m_ScoreLabel, m_ObstaclesLabel, m_LivesLabel})
        if (label) label->SetText("0");
    const int obstacles = round ? round->ObstaclesPassed() : 0;
    const int lives = round ? round->LivesUsed : 0;
    mAnimLength = TallyLength(points, obstacles, lives);
    StartRoutine(Tally(points, obstacles, lives));
}

Engine::Routine SummaryScorePanel::Tally(int points, int obstacles, int lives) {
    mAnimTime = 0.0f;
    co_await Engine::WaitForSecondsRealtime{TALLY_DELAY};
    bool first = true;
    // A wait of one step ends in the first frame past it, so passes lie a whole number of frames apart:
    // the tally advances by the time that really went by, not by the step it asked for.
    float passAt = Engine::Time::unscaledTime();
    do {
        const float now = Engine::Time::unscaledTime();
        // passAt was read just before the first pass, so the difference would be about 0 there and
        // one step stands in for it. Later passes add real time: at 60 frames a second they lie
        // about 0.033 seconds apart, and adding only 0.02 each would stretch a 1.5 second tally to
        // 75 passes, or 2.5 seconds.
        mAnimTime += first ? TALLY_STEP : now - passAt;
        passAt = now;
        const float fraction = std::clamp(mAnimTime / mAnimLength, 0.0f, 1.0f);
        bool changed = false;
        auto show = [&](Engine::Label* label, int target) {
            if (!label) return;
            // Rounds down, so halfway through, 450 points, 4 obstacles and 3 lives read 225, 2 and
            // 1.
            std::string text = std::to_string(static_cast<int>(std::floor(target * fraction)));
            if (text == label->text()) return;
            label->SetText(std::move(text));
            changed = true;
        };
        show(m_ScoreLabel, points);
        show(m_ObstaclesLabel, obstacles);
        show(m_LivesLabel, lives);
        if (changed && !first) AudioIds::Play2D(AudioIds::ScoreTallyClick);
        first = false;
        co_await Engine::WaitForSecondsRealtime{TALLY_STEP};
    } while (mAnimTime < mAnimLength);
    // The last pass shows the full numbers whatever rounding did on the way.
    if (m_ScoreLabel) m_ScoreLabel->SetText(std::to_string(points));
    if (m_ObstaclesLabel) m_ObstaclesLabel->SetText(std::to_string(obstacles));
    if (m_LivesLabel) m_LivesLabel->SetText(std::to_string(lives));
    if (mHighScoreRank >= 0 && m_HighScoreStar) m_HighScoreStar->SetActive(true);
    // Rank 0 is the top of the table; a lower place gets the star alone, and -1 gets neither.
    if (mHighScoreRank == 0) {
        AudioIds::Play2D(AudioIds::HighScore);
        if (m_HighScoreFireworks) m_HighScoreFireworks->Play(true);
    }
    mTallyDone = true;
    // The count already includes this round, added in OnEnable, and the comparison is strict: 10
    // asks for nothing, 11 does.
    if (StatsData::Get(StatIds::GameCompleteCount) > REVIEW_AFTER_GAMES)
        Engine::Services::StoreReview().RequestReview();
}

void SummaryScorePanel::Evt_OnRestartClick() {
    if (mLeaving) return;
    mLeaving = true;
    AudioIds::Play2D(AudioIds::ButtonClick);
    if (mSummaryState) mSummaryState->TransitionOut(m_RestartState);
}

void SummaryScorePanel::Evt_HighScoresClickClick() {
    AudioIds::Play2D(AudioIds::ButtonClick);
    GameLogic* logic = GameLogic::Instance();
    const GameLevelDefinition* level = logic ? logic->CurrentLevelDefinition() : nullptr;
    const GameState* round = logic ? logic->GetGameState() : nullptr;
    if (m_HighScoresOverlay && level) m_HighScoresOverlay->Show(level->Id, round ? round->Points() : -1);
}

void SummaryScorePanel::Evt_WatchReplayClick() {
    const GameLevelDefinition* level =
        GameLogic::Instance() ? GameLogic::Instance()->CurrentLevelDefinition() : nullptr;
    // Checked again because the button's visibility was settled in OnEnable, and a replay may have
    // started since.
    if (!level || Replay::RoundReplay::Playing()) return;
    AudioIds::Play2D(AudioIds::ButtonClick);
    if (const std::string why = Replay::ReplayWatch::WatchKept(ToString(level->Id), false); !why.empty())
        Engine::Log::Warning("The replay could not be played: " + why);
}

void SummaryScorePanel::Evt_MenuBtnClick() {
    if (mLeaving) return;
    mLeaving = true;
    AudioIds::Play2D(AudioIds::ButtonClickBack);
    MainMenuExit::Request();
}

bool SummaryScorePanel::ProcessInput() {
    if (!Engine::Input::backKeyDown()) return false;
    // While the panel is leaving, the handler returns early, yet the key still counts as taken.
    Evt_MenuBtnClick();
    return true;
}

void SummaryScorePanel::OnDisable() {
    Corvane::Utils::Input::InputManager::Deregister(this);
}

} // namespace Plonkett::Game
