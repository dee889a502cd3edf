// The scene data of one level that the round controller consumes: paddles, end zones, the obstacle
// parent and the puck template.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include <vector>

namespace Engine {
class Camera;
}

namespace Plonkett::Game {

class Paddle;
class EndZone;

class GameLevel : public Engine::Component {
public:
    Paddle* LeftPaddle = nullptr;
    Paddle* RightPaddle = nullptr;
    std::vector<EndZone*> EndZones;
    Engine::GameObject* CommonObstaclesParent = nullptr;
    /// Height of the walls' inner faces: the puck bounces within plus and minus this.
    float m_WallInnerY = 4.6f;
    /// The level scene's own camera for looking at it alone; switched off when the level is created.
    Engine::Camera* m_PreviewCamera = nullptr;
    /// Copied to make new pucks.
    Engine::Prefab m_PuckTemplate;
    /// Pucks made when the level loads: the most the level has in play at once (multi-balls included),
    /// so that play itself never builds one.
    int m_PucksAtOnce = 1;

protected:
    void Awake() override;
};

} // namespace Plonkett::Game
