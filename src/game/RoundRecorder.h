// Watches a single-player round for the balance report: obstacles passed at the first game over, moving
// time to the first lost puck, the longest stretch of moving time without a paddle hit, and for each
// obstacle how often it appeared, how many pucks were lost while it was on the field and how long it held
// the puck (moving time in which a puck was locked or slower than a share of its launch speed).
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
        /// Losses that left no puck in play (each costs a life) while this obstacle was on the field.
        int pucksLost = 0;
        /// The longest hold of each appearance, in moving seconds.
        std::vector<float> holds;
    };
    struct Record {
        bool gameOver = false;
        int obstaclesPassed = 0;
        int points = 0;
        int paddleHits = 0;
        float movingSeconds = 0.0f;
        /// Moving seconds until the first lost puck; negative when none was lost.
        float firstLossSeconds = -1.0f;
        float longestWithoutPaddleHit = 0.0f;
        /// Keyed by the obstacle's object name.
        std::map<std::string, ObstacleRecord> obstacles;
    };

    /// Ask the application to quit at the first game over.
    bool m_QuitAtGameOver = true;
    /// A puck slower than this share of its launch speed counts as held.
    float m_SlowShare = 0.5f;

    /// The record so far, with the running stretches closed.
    Record Snapshot() const;

protected:
    void Update() override;

private:
    void CloseAppearance();

    Record mRecord;
    const Obstacles::GameObstacleAbstract* mOnField = nullptr;
    float mHold = 0.0f;
    float mLongestHold = 0.0f;
    float mWithoutHit = 0.0f;
    int mLastHits = 0;
    int mLastLost = 0;
};

} // namespace Plonkett::Game
