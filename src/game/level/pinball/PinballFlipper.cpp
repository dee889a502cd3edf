/*
 * Runs the flipper as a state machine on one timer, which restarts at each change of state. Kick
 * changes the puck's velocity at once and, from Idle, starts the swing; FixedUpdate then carries
 * it through Opening, Hold and Closing back to Idle. Angles are measured from the rotation found
 * in Awake.
 */
#include "game/level/pinball/PinballFlipper.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/Puck.h"
#include <cmath>

namespace Plonkett::Game::Level::Pinball {

void PinballFlipper::Awake() {
    mRigidbody2D = GetComponent<Engine::Rigidbody2D>();
    if (mRigidbody2D) mOrigRotation = mRigidbody2D->rotation();
    Obstacles::LoadSounds({m_FlipSound});
}

void PinballFlipper::OnDestroy() {
    Obstacles::UnloadSounds({m_FlipSound});
}

void PinballFlipper::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (other) Kick(other->GetComponentInParent<Puck>());
}

void PinballFlipper::Kick(Puck* puck) {
    Engine::Rigidbody2D* body = puck ? puck->Rigidbody() : nullptr;
    if (!body) return;
    const Engine::Vector2 v = body->velocity();
    // fabs sends the puck up whichever way it was moving: (3, -4) becomes (3, 8). A puck without
    // vertical speed gains none.
    body->SetVelocity({v.x, 2.0f * std::fabs(v.y)});
    // A kick during a swing does not restart it; the puck is still kicked and the sound still
    // plays.
    if (mState == FlipperState::Idle) {
        mTimer = 0.0f;
        mState = FlipperState::Opening;
    }
    Obstacles::PlaySound(m_FlipSound);
}

void PinballFlipper::FixedUpdate() {
    if (!mRigidbody2D || mState == FlipperState::Idle) return;
    mTimer += Engine::Time::fixedDeltaTime();
    const float open = mOrigRotation + m_RotationValue;
    switch (mState) {
    case FlipperState::Opening:
        // With the defaults, 0.1 s into the swing is halfway: 15 degrees past rest.
        mRigidbody2D->SetRotation(Engine::Mathf::Lerp(mOrigRotation, open, mTimer / m_MoveSpeed));
        if (mTimer >= m_MoveSpeed) mTimer = 0.0f, mState = FlipperState::Hold;
        break;
    case FlipperState::Hold:
        if (mTimer >= m_HoldTime) mTimer = 0.0f, mState = FlipperState::Closing;
        break;
    case FlipperState::Closing:
        mRigidbody2D->MoveRotation(Engine::Mathf::Lerp(open, mOrigRotation, mTimer / m_MoveSpeed));
        if (mTimer >= m_MoveSpeed) mTimer = 0.0f, mState = FlipperState::Idle;
        break;
    case FlipperState::Idle:
        break;
    }
}

} // namespace Plonkett::Game::Level::Pinball
