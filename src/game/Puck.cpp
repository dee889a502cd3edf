/*
 * Re-imposes the puck's speed on each physics step: FixedUpdate takes the direction left in the
 * body's velocity, scales it to Speed plus boost and writes it back. mLastDirection carries the
 * course through holds, during which the velocity is zero. Time since the last paddle contact
 * drives the loop handling: past LoopBreakSeconds, bounces and teleports turn the path, and past
 * LoopEscapeSeconds, FixedUpdate sets a fresh course. The setters may run before Start, which
 * looks up the body and applies the lock to it.
 */
#include "game/Puck.h"
#include "audio/AudioIds.h"
#include "engine/base/Mathf.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SoftBodySprite.h"
#include "engine/scene/GameObject.h"
#include "game/LoopEscapeCourse.h"
#include "game/Paddle.h"
#include "game/effects/PooledFX.h"
#include <algorithm>
#include <cmath>

namespace Plonkett::Game {

using Engine::Vector2;

Engine::Rigidbody2D* Puck::Rigidbody() {
    if (!mRigidbody) mRigidbody = GetComponent<Engine::Rigidbody2D>();
    return mRigidbody;
}

Engine::Collider2D* Puck::Collider() {
    if (!mCollider) mCollider = GetComponent<Engine::Collider2D>();
    return mCollider;
}

float Puck::Radius() {
    if (!mCircleLooked && Collider()) {
        mCircle = dynamic_cast<Engine::CircleCollider2D*>(mCollider);
        mCircleLooked = true;
    }
    return mCircle ? mCircle->radius() : 0.25f;
}

// Stops a held puck at once instead of at the next physics step. mLastDirection is kept, so
// FixedUpdate can resume the old course when the hold ends.
void Puck::ApplyFreezeRule() {
    if (mRigidbody && !IsMoving()) mRigidbody->SetVelocity(Vector2::zero());
}

void Puck::SetMotionDelay(float seconds) {
    mMotionDelay = seconds;
    ApplyFreezeRule();
}

void Puck::SetSpeedBoostPerc(float value) {
    mSpeedBoostPerc = std::max(0.0f, value);
}

void Puck::SetGameMotionActive(bool active) {
    mGameMotionActive = active;
    ApplyFreezeRule();
}

void Puck::SetMotionLocked(bool locked) {
    mMotionLocked = locked;
    if (mRigidbody) mRigidbody->SetSimulated(!locked);
    ApplyFreezeRule();
}

void Puck::Start() {
    Rigidbody();
    if (mRigidbody) mRigidbody->SetSimulated(!mMotionLocked);
    if (!m_SoftBodyArt) m_SoftBodyArt = GetComponentInChildren<Engine::SoftBodySprite>(true);
}

void Puck::FixedUpdate() {
    const float dt = Engine::Time::fixedDeltaTime();
    // Runs before the IsMoving test, so the puck starts in the same step in which its delay runs
    // out.
    if (mMotionDelay > 0.0f) mMotionDelay -= dt;
    Engine::Rigidbody2D* body = Rigidbody();
    if (!body) return;
    if (!IsMoving()) {
        body->SetVelocity(Vector2::zero());
        return;
    }
    Vector2 direction = body->velocity().normalized();
    // A puck released from a hold has no velocity and resumes its last course; without one it gets
    // a random launch.
    if (direction.sqrMagnitude() < 1e-10f) direction = mLastDirection;
    if (direction.sqrMagnitude() < 1e-10f) {
        // Launch towards the other half, never steeper than 85 degrees from the horizontal.
        float angle = Engine::Random::Range(-85.0f, 85.0f);
        // At x = 3 a drawn angle of 30 becomes 210 degrees, which points left.
        if (transform().position().x > 0.0f) angle += 180.0f;
        Engine::Vector3 d = Engine::Quaternion::Euler(0, 0, angle) * Engine::Vector3{1, 0, 0};
        direction = {d.x, d.y};
    }
    mLastDirection = direction;
    const float scale = Speed + Speed * mSpeedBoostPerc;
    float vx = direction.x * scale;
    // With scale 10 and direction.x 0.2, vx is 2 and is raised to 4. An exactly vertical course is
    // pushed to the right. A forced direction skips the floor, or steep steering would be bent
    // away.
    if (!mDirectionForced && std::fabs(vx) < MinXVelocity) vx = vx < 0.0f ? -MinXVelocity : MinXVelocity;
    body->SetVelocity({vx, direction.y * scale});
    mSincePaddleHit += dt;
    mSinceEscape += dt;
    if (mFreeFlight > 0.0f) mFreeFlight -= dt;
    // Comes after the normal velocity is written, so that the escape course replaces it.
    if (LoopEscapeSeconds > 0.0f && mSincePaddleHit > LoopEscapeSeconds &&
        mSinceEscape >= LoopEscapeRepeatSeconds)
        EscapeLoop();
    // At the default rate a boost of 0.3 lasts three moving seconds, taking the speed from 13 back
    // to 10.
    if (BoostDecayRate > 0.0f && mSpeedBoostPerc > 0.0f)
        mSpeedBoostPerc = std::max(0.0f, mSpeedBoostPerc - BoostDecayRate * dt);
    if (TeleportLock > 0.0f) TeleportLock -= dt;
}

// Forgetting the course makes the next launch a random one instead of a continuation of the old
// flight.
void Puck::OnDisable() {
    if (mRigidbody) mRigidbody->SetVelocity(Vector2::zero());
    mLastDirection = Vector2::zero();
    mMotionDelay = 0.0f;
}

void Puck::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    mDirectionForced = false;
    Engine::GameObject* other = collision.gameObject();
    if (other && other->GetComponent<Paddle>()) {
        mSincePaddleHit = 0.0f;
        // Filled up rather than zeroed, so the repeat interval does not hold back the first escape
        // after this hit.
        mSinceEscape = LoopEscapeRepeatSeconds;
        mFreeFlight = 0.0f;
        return;
    }
    if (LoopBreakSeconds > 0.0f && mSincePaddleHit > LoopBreakSeconds) BreakLoop();
}

void Puck::BreakLoop() {
    Engine::Rigidbody2D* body = Rigidbody();
    if (!body) return;
    const Vector2 v = body->velocity();
    if (v.sqrMagnitude() < 1e-10f) return;
    // Steep paths turn towards the horizontal; flat ones either way, so the path cannot settle.
    const bool steep = std::fabs(v.y) > std::fabs(v.x) * 0.577f;
    float turn = LoopBreakDegrees * Engine::Mathf::Deg2Rad;
    // A positive turn is counterclockwise. A course at 60 degrees has v.x * v.y > 0 and turns by
    // -12 to 48; one at -60 turns by +12 to -48. Steep starts at about 30 degrees, and the
    // rotation keeps the speed.
    if (steep ? (v.x * v.y > 0.0f) : Engine::Random::value() < 0.5f) turn = -turn;
    const float c = std::cos(turn), s = std::sin(turn);
    body->SetVelocity({v.x * c - v.y * s, v.x * s + v.y * c});
    ++mLoopBreaks;
}

void Puck::EscapeLoop() {
    Engine::Rigidbody2D* body = Rigidbody();
    if (!body) return;
    const Vector2 v = body->velocity();
    const Vector2 at = body->position();
    LoopEscapeQuery query;
    query.position = at;
    query.radius = Radius();
    // On towards the paddle it was heading for; from a standstill, the far one, which leaves more time.
    query.heading = std::fabs(v.x) > 1e-3f ? (v.x > 0.0f ? 1.0f : -1.0f) : (at.x > 0.0f ? -1.0f : 1.0f);
    query.firstAngle = Engine::Random::Range(-25.0f, 25.0f);
    const Vector2 course = ChooseLoopEscapeCourse(query);
    // A boosted puck keeps its pace, while a stalled one is brought up to Speed.
    const float speed = std::max(v.magnitude(), Speed);
    body->SetVelocity(course * speed);
    mLastDirection = course;
    mFreeFlight = LoopEscapeFreeSeconds;
    // Taking the larger value keeps a longer lock that is already running.
    TeleportLock = std::max(TeleportLock, LoopEscapeFreeSeconds);
    mSinceEscape = 0.0f;
    ++mLoopEscapes;
}

void Puck::NoteTeleported() {
    if (LoopBreakSeconds > 0.0f && mSincePaddleHit > LoopBreakSeconds) BreakLoop();
}

void Puck::OnAdded() {
    if (m_MainArt) m_MainArt->SetActive(true);
    mSincePaddleHit = 0.0f;
    mLoopBreaks = 0;
    mLoopEscapes = 0;
    mFreeFlight = 0.0f;
    mSinceEscape = LoopEscapeRepeatSeconds;
    TeleportLock = 0.0f;
}

// The callback comes last, so nothing here touches the puck after it.
void Puck::PlayDeath(const std::function<void()>& callback) {
    if (Effects::PooledFX* fx = Effects::PooledFX::Instance()) fx->ShowPuckExplosion(*this);
    if (m_MainArt) m_MainArt->SetActive(false);
    AudioIds::Play2D(AudioIds::PuckDeath);
    if (callback) callback();
}

// FixedUpdate rescales the velocity set here. A resting body stays at rest and takes the direction
// from mLastDirection, which is used without normalising, so pass a unit vector.
void Puck::ForceDirection(Vector2 dir) {
    mLastDirection = dir;
    if (Engine::Rigidbody2D* body = Rigidbody(); body && body->velocity().sqrMagnitude() >= 1e-10f)
        body->SetVelocity(dir);
    mDirectionForced = true;
}

void Puck::SpeedBoostTo(float boostPerc) {
    mSpeedBoostPerc = std::max({mSpeedBoostPerc, boostPerc, 0.0f});
}

// Transform, body and soft-body art all get the new place. Velocity and mLastDirection are
// untouched, so the puck continues on its course.
void Puck::ForcePosition(Engine::Vector3 pos) {
    transform().SetPosition(pos);
    if (Engine::Rigidbody2D* body = Rigidbody()) body->MovePosition({pos.x, pos.y});
    if (m_SoftBodyArt) m_SoftBodyArt->MoveTo({pos.x, pos.y}, true);
}

} // namespace Plonkett::Game
