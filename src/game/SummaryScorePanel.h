// The score panel after a single-player round: tallies score, obstacles passed and lives used up from
// zero with a click per changing step, marks a place in the level's high-score table with a star (and
// fireworks for a new best), and offers restart, the high-score table and the menu.
#pragma once
#include "core/IInputReceiver.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "fsm/BasicFSM.h"

namespace Engine {
class Label;
class ParticleSystem;
} // namespace Engine

namespace Plonkett::UI::Overlays {
class HighScoresOverlay;
}

namespace Plonkett::Game {

class State_GameSummary;

class SummaryScorePanel : public Engine::Component, public Corvane::Utils::Input::IInputReceiver {
public:
    /// Completed games after which the store's rating prompt is asked for.
    static constexpr int REVIEW_AFTER_GAMES = 10;
    /// Real seconds between tally passes, and the pause before the first.
    static constexpr float TALLY_STEP = 0.02f;
    static constexpr float TALLY_DELAY = 0.5f;

    SummaryScorePanel();

    Engine::Label* m_ScoreLabel = nullptr;
    Engine::Label* m_ObstaclesLabel = nullptr;
    Engine::Label* m_LivesLabel = nullptr;
    Corvane::Utils::BasicFSM::BasicFSMState* m_RestartState = nullptr;
    UI::Overlays::HighScoresOverlay* m_HighScoresOverlay = nullptr;
    Engine::GameObject* m_HighScoreStar = nullptr;
    Engine::ParticleSystem* m_HighScoreFireworks = nullptr;
    /// Shown when the round just played is kept as a replay (not in a replay's own summary).
    Engine::GameObject* m_WatchReplayButton = nullptr;

    void Evt_OnRestartClick();
    void Evt_HighScoresClickClick();
    void Evt_MenuBtnClick();
    /// Plays the round just played again (the level's last replay).
    void Evt_WatchReplayClick();
    /// The back key opens the menu; true when it was taken.
    bool ProcessInput() override;

    /// Length of the tally for these numbers, 0.2 to 2 seconds.
    static float TallyLength(int points, int obstaclesPassed, int livesUsed);
    float animLength() const { return mAnimLength; }
    int highScoreRank() const { return mHighScoreRank; }
    /// The tally has shown the full numbers.
    bool tallyDone() const { return mTallyDone; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Tally(int points, int obstacles, int lives);
    State_GameSummary* mSummaryState = nullptr;
    float mAnimLength = 0.0f;
    float mAnimTime = 0.0f;
    int mHighScoreRank = -1;
    bool mTallyDone = false;
    bool mLeaving = false;
};

} // namespace Plonkett::Game
