// A surface that raises the speed boost of any puck that hits it, in or out of an obstacle.
#pragma once
#include "engine/scene/Component.h"

namespace Plonkett::Game::Obstacles::Utils {

class BumperBoost : public Engine::Component {
public:
    /// Boost fraction the puck is raised to (never lowered).
    float m_BoostAmount = 0.2f;

protected:
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

} // namespace Plonkett::Game::Obstacles::Utils
