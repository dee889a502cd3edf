// The puck: keeps a constant speed (plus a decaying boost) in whatever direction the physics leaves it
// after each bounce, never lets its horizontal speed drop below a floor, turns bounces that
// repeat without a paddle contact, and can be held, locked, delayed,
// steered, boosted, teleported and killed by the round controller and by obstacles. A puck that goes
// on without a paddle contact for long is sent on a fresh course towards a paddle (LoopEscapeCourse).
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"
#include <functional>

namespace Engine {
class Rigidbody2D;
class Collider2D;
class CircleCollider2D;
class SoftBodySprite;
} // namespace Engine

namespace Plonkett::Game {

class Puck : public Engine::Component {
public:
    float Speed = 10.0f;
    /// Floor on the horizontal speed, so that the puck always travels towards a paddle at a pace a
    /// player feels (the vertical part stays, so steep pucks are a little faster).
    float MinXVelocity = 4.0f;
    /// Moving seconds without a paddle contact after which every bounce turns the puck a little, so
    /// that no wall-to-wall path repeats for long.
    float LoopBreakSeconds = 6.0f;
    float LoopBreakDegrees = 12.0f;
    /// Moving seconds without a paddle contact after which the puck is sent on a fresh course with a
    /// clear way to a paddle, and again every LoopEscapeRepeatSeconds until a paddle is hit: turns do not
    /// free a puck that portals or a force field keep cycling; 0 or less disables it.
    float LoopEscapeSeconds = 7.0f;
    float LoopEscapeRepeatSeconds = 1.0f;
    /// Seconds an escaping puck flies free of force fields and portals, so that its course holds.
    float LoopEscapeFreeSeconds = 2.0f;
    /// Boost fraction lost per second of moving time; 0 or less disables decay.
    float BoostDecayRate = 0.1f;
    Engine::GameObject* m_MainArt = nullptr;
    Engine::Color m_MainColor = Engine::Color::white();
    /// Optional; looked up among the children at start when empty.
    Engine::SoftBodySprite* m_SoftBodyArt = nullptr;

    /// Counts down while positive (only while moving); teleporters ignore a locked puck.
    float TeleportLock = 0.0f;

    Engine::Color MainColor() const { return m_MainColor; }
    float MotionDelay() const { return mMotionDelay; }
    void SetMotionDelay(float seconds);
    float SpeedBoostPerc() const { return mSpeedBoostPerc; }
    void SetSpeedBoostPerc(float value);
    bool GameMotionActive() const { return mGameMotionActive; }
    void SetGameMotionActive(bool active);
    bool MotionLocked() const { return mMotionLocked; }
    /// Locked pucks are out of the physics simulation and keep their position.
    void SetMotionLocked(bool locked);
    /// Game motion on, not locked, no delay.
    bool IsMoving() const { return mGameMotionActive && !mMotionLocked && mMotionDelay <= 0.0f; }
    Engine::Vector2 LastDirection() const { return mLastDirection; }
    bool DirectionForced() const { return mDirectionForced; }
    /// Moving seconds since the last paddle contact.
    float SincePaddleHit() const { return mSincePaddleHit; }
    /// Bounces turned by the loop breaker since the puck was added.
    int LoopBreaks() const { return mLoopBreaks; }
    /// Fresh courses the loop breaker gave since the puck was added.
    int LoopEscapes() const { return mLoopEscapes; }
    /// Seconds left in which force fields leave the puck alone (after a loop escape).
    float FreeFlight() const { return mFreeFlight; }

    Engine::Rigidbody2D* Rigidbody();
    Engine::Collider2D* Collider();
    /// Radius of the puck's circle collider, 0.25 without one; the circle is looked up once.
    float Radius();

    /// Called by the controller after the puck is placed and activated.
    void OnAdded();
    /// Explosion, hidden art, death sound, then the callback at once (inside this call).
    void PlayDeath(const std::function<void()>& callback);
    /// Steers the puck; the minimum horizontal speed rule rests until the next collision.
    void ForceDirection(Engine::Vector2 dir);
    /// Raises the boost; a weaker boost never shortens a stronger one.
    void SpeedBoostTo(float boostPerc);
    /// Moves the puck without travelling.
    void ForcePosition(Engine::Vector3 pos);
    /// A teleporter sent the puck on: past the loop time without a paddle hit, its path is turned as a
    /// bounce would turn it, since a loop through portals meets nothing to bounce on.
    void NoteTeleported();

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

private:
    void ApplyFreezeRule();
    void BreakLoop();
    void EscapeLoop();

    bool mDirectionForced = false;
    float mMotionDelay = 0.0f;
    float mSpeedBoostPerc = 0.0f;
    Engine::Rigidbody2D* mRigidbody = nullptr;
    Engine::Collider2D* mCollider = nullptr;
    Engine::CircleCollider2D* mCircle = nullptr;
    bool mCircleLooked = false;
    Engine::Vector2 mLastDirection;
    bool mGameMotionActive = false;
    bool mMotionLocked = false;
    float mSincePaddleHit = 0.0f;
    int mLoopBreaks = 0;
    int mLoopEscapes = 0;
    float mFreeFlight = 0.0f;
    /// Moving seconds since the last loop escape (or since a paddle contact).
    float mSinceEscape = 0.0f;
};

} // namespace Plonkett::Game
