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
