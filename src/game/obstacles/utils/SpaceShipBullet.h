// A shot of the space ship: flies straight along its own right vector while the round animates and
// switches itself off (back to its pool) after 10 units, on hitting a puck, which it pushes through the
// physics contact, or on reaching a wall or any other fixed piece.
#pragma once
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Collider2D;
}

namespace Plonkett::Game::Obstacles::Utils {

class SpaceShipBullet : public Engine::Component {
public:
    /// Flight beyond this distance from where it appeared ends it.
    static constexpr float RANGE = 10.0f;

    /// World units per second.
    float m_Speed = 1.0f;

protected:
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

private:
    bool AtFixedBody();
    Engine::Vector3 mStartPos;
    /// Its own collider, found once.
    Engine::Ref<const Engine::Collider2D> mOwn;
};

} // namespace Plonkett::Game::Obstacles::Utils
