// An obstacle with no pieces that enters and leaves at once: for trying out the sequencer.
#pragma once
#include "game/obstacles/GameObstacleAbstract.h"

namespace Plonkett::Game::Obstacles {

class SimpleTestObstacle : public GameObstacleAbstract {
public:
    /// Entering, then Active at once (two notifications).
    void EnterObstacle() override {
        SetState(GameObstacleState::Entering);
        SetState(GameObstacleState::Active);
    }
    /// Exiting, then Disabled at once (two notifications).
    void ExitObstacle() override {
        SetState(GameObstacleState::Exiting);
        SetState(GameObstacleState::Disabled);
    }
};

} // namespace Plonkett::Game::Obstacles
