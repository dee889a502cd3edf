// A pinball flipper: a puck touching its trigger is kicked upwards with double its vertical speed, and
// the flipper swings open, holds, and swings back through the physics step, pushing what it meets.
#pragma once
#include "engine/scene/Component.h"
#include "game/obstacles/ObstacleSound.h"

namespace Engine {
class Rigidbody2D;
}

namespace Plonkett::Game {
class Puck;
}

namespace Plonkett::Game::Level::Pinball {

class PinballFlipper : public Engine::Component {
public:
    enum class FlipperState { Idle = 0, Opening = 1, Hold = 2, Closing = 3 };

    /// Swing, degrees counter-clockwise.
    float m_RotationValue = 30.0f;
    /// Seconds of the swing out and of the swing back.
    float m_MoveSpeed = 0.2f;
    float m_HoldTime = 0.5f;
    /// Played on every kick; not owned.
    Obstacles::ObstacleAudioEvent* m_FlipSound = nullptr;

    FlipperState State() const { return mState; }
    /// Kicks the puck (the trigger's rule).
    void Kick(Puck* puck);

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    Engine::Rigidbody2D* mRigidbody2D = nullptr;
    float mTimer = 0.0f;
    FlipperState mState = FlipperState::Idle;
    float mOrigRotation = 0.0f;
};

} // namespace Plonkett::Game::Level::Pinball
