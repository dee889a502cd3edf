// Watches a single-player round for the balance report: the lives it costs (with the obstacle on the field
// at each loss, or none), the multi-ball pucks lost while another stayed in play, the moving time to the
// first lost life and to the unlock, the longest stretch of moving time without a paddle hit, the
// extra-life pick-ups shown, and for each obstacle how often it appeared and how long it held the puck
// (moving time in which a puck was locked or slower than a share of its launch speed). The round plays on
// through continues while lives are held; it is over when a life is lost with none left.
#pragma once
#include "engine/scene/Component.h"
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Plonkett::Game {

namespace Obstacles {
class GameObstacleAbstract;
}

class RoundRecorder : public Engine::Component {
public:
    struct ObstacleRecord {
        int appearances = 0;
        /// Lives lost (losses that left no puck in play) while this obstacle was on the field.
        int pucksLost = 0;
        /// The longest hold of each appearance, in moving seconds.
        std::vector<float> holds;
    };
    struct Record {
        /// A life was lost with no extra life left to continue with.
        bool gameOver = false;
        int obstaclesPassed = 0;
        int points = 0;
        int paddleHits = 0;
        float movingSeconds = 0.0f;
        /// Moving seconds until the first lost life; negative when none was lost.
        float firstLossSeconds = -1.0f;
        /// Moving seconds until the round had passed the obstacles that unlock the next level; negative
        /// when it never did.
        float unlockSeconds = -1.0f;
        float longestWithoutPaddleHit = 0.0f;
        /// Losses that left no puck in play: each ends a stretch of play and costs a life to go on.
        int livesLost = 0;
        /// Of those, the ones with no obstacle on the field.
        int livesLostWithoutObstacle = 0;
        /// Multi-ball pucks lost while another stayed in play; they cost nothing.
        int extrasLost = 0;
        /// Times the extra-life pick-up came onto the field.
        int extraLivesShown = 0;
        /// Keyed by the obstacle's object name.
        std::map<std::string, ObstacleRecord> obstacles;

        /// A puck went at `seconds` of moving time; `lifeLost` when none is left in play; `onField` is
        /// the obstacle on the field then, empty for none.
        void NoteLoss(float seconds, bool lifeLost, const std::string& onField);
    };

    /// Ask the application to quit at the game over.
    bool m_QuitAtGameOver = true;
    /// A puck slower than this share of its launch speed counts as held.
    float m_SlowShare = 0.5f;
    /// Obstacles passed in one round that unlock the next level.
    int m_UnlockObstacles = 10;

    /// The record so far, with the running stretches closed.
    Record Snapshot() const;

protected:
    void Update() override;

private:
    void CloseAppearance();
    std::string OnFieldName() const;

    Record mRecord;
    const Obstacles::GameObstacleAbstract* mOnField = nullptr;
    float mHold = 0.0f;
    float mLongestHold = 0.0f;
    float mWithoutHit = 0.0f;
    int mLastHits = 0;
    int mLastLost = 0;
};

} // namespace Plonkett::Game
