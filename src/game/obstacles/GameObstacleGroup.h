// A scene node holding obstacles as its descendants, listed under one or more difficulty levels.
#pragma once
#include "engine/scene/Component.h"
#include <cstdint>
#include <vector>

namespace Plonkett::Game {

class GameLogic;
namespace Obstacles {
class GameObstacleAbstract;
}

class GameObstacleGroup : public Engine::Component {
public:
    /// The difficulty levels this group belongs to; set in the scene.
    std::vector<int32_t> m_GroupIds{0};

    const std::vector<int32_t>& GroupIds() const { return m_GroupIds; }
    /// The usable obstacles, filled by Init; owned by the scene.
    const std::vector<Obstacles::GameObstacleAbstract*>& Obstacles() const { return mObstacles; }

    /// Gathers, initialises and switches off the obstacles below; in LeftVsRight keeps only those shown
    /// there.
    void Init(GameLogic* gameLogic);
    /// Switches every usable obstacle off.
    void Reset();

private:
    std::vector<Obstacles::GameObstacleAbstract*> mObstacles;
};

} // namespace Plonkett::Game
