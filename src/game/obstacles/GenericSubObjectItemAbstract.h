// The base of every piece of a composite obstacle: driven only by its container, which reads its state.
#pragma once
#include "engine/scene/Component.h"
#include "game/obstacles/GameObstacleState.h"

namespace Plonkett::Game::Obstacles {

class GenericSubObjectItemAbstract : public Engine::Component {
public:
    GameObstacleState ObstacleState() const { return mObstacleState; }

    /// Called once by the owning container.
    virtual void Init() {}
    virtual void EnterObstacle() { SetObstacleState(GameObstacleState::Active); }
    virtual void ExitObstacle() { SetObstacleState(GameObstacleState::Disabled); }

protected:
    void SetObstacleState(GameObstacleState state) { mObstacleState = state; }

private:
    GameObstacleState mObstacleState = GameObstacleState::Disabled;
};

} // namespace Plonkett::Game::Obstacles
