// The base of every obstacle the sequencer handles: its state with change notification, and the life
// timer that sends an Active obstacle out once its time in the round's moving seconds is up.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/obstacles/GameObstacleState.h"
#include <cstdint>

namespace Plonkett::Game {
class GameLogic;
}

namespace Plonkett::Game::Obstacles {

class GameObstacleAbstract : public Engine::Component {
public:
    /// Raised when the state changes; the manager is its only listener.
    Engine::Event<GameObstacleAbstract*, GameObstacleState> OnStateChange;

    /// Life while Active, in moving seconds; 0 or less takes the manager's default at Init.
    int32_t m_MaxLifeSeconds = -1;
    bool m_ShowInLeftVsRight = true;

    bool ShowInLeftVsRight() const { return m_ShowInLeftVsRight; }
    GameObstacleState State() const { return mState; }
    int32_t MaxLifeSeconds() const { return m_MaxLifeSeconds; }

    /// Called once, when the level's obstacles are gathered; the controller outlives the obstacle.
    virtual void Init(GameLogic* gameLogic);
    virtual void EnterObstacle();
    virtual void ExitObstacle();

protected:
    /// Writing Active (again) restarts the life timer; a change raises OnStateChange.
    void SetState(GameObstacleState state);
    void CheckForMaxTimeLifeExpiry();
    void OnDestroy() override;
    void Update() override;
    void OnDisable() override;

    GameLogic* mGameLogic = nullptr;
    float mActiveMovingTimeStamp = 0.0f;

private:
    GameObstacleState mState = GameObstacleState::Disabled;
};

} // namespace Plonkett::Game::Obstacles
