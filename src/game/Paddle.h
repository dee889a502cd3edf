// One of the two bats. Reports puck hits, at most one per 0.1 s of game time.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class Rigidbody2D;
}

namespace Plonkett::Game {

class Puck;

class Paddle : public Engine::Component {
public:
    static constexpr float HIT_INTERVAL = 0.1f;

    Engine::Event<Puck*> OnPuckCollision;
    /// Highest distance of the paddle's centre from the centre line. A kinematic paddle pushed into a
    /// wall would squeeze a puck caught between them through it, so levels keep more than a puck's
    /// diameter between the paddle's end and the wall.
    float m_TravelLimit = 1e9f;

    float ClampHeight(float y) const {
        return y < -m_TravelLimit ? -m_TravelLimit : (y > m_TravelLimit ? m_TravelLimit : y);
    }

    /// The body the controller moves kinematically.
    Engine::Rigidbody2D* Rigidbody();

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

protected:
    void OnDestroy() override { OnPuckCollision.Clear(); }

private:
    float mCollisionTimestamp = 0.0f;
    Engine::Rigidbody2D* mRigidbody = nullptr;
};

} // namespace Plonkett::Game
