/*
 * Runs the turret as a state machine driven from two sides. Clip end events move it on from
 * AnimatingIn, Capturing, Firing and AnimatingOut, while Update counts mTimer down through
 * Spinning and PostSpinDelay. A catch thus runs from Idle through Capturing, Spinning,
 * PostSpinDelay and Firing back to Idle. A request to leave is kept apart in the obstacle state,
 * which the clip events check where the turret is free to go. mCurrentPuck stays set after the
 * shot, because the end of the Fire clip still needs it.
 */
#include "game/obstacles/utils/SpinningTurret.h"
#include "audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "game/Puck.h"
#include <cmath>
#include <fmt/format.h>

namespace Plonkett::Game::Obstacles::Utils {

using State = SpinningTurret::SpinningTurretState;

SpinningTurret::SpinningTurret() {
    RegisterHandler("Evt_CurrentAnimationComplete", [this] { Evt_CurrentAnimationComplete(); });
}

void SpinningTurret::Awake() {
    mAnimator = GetComponent<Engine::Animator>();
    LoadSounds({m_CaptureSound, m_SpinSound, m_FireSound});
}

void SpinningTurret::OnDestroy() {
    UnloadSounds({m_CaptureSound, m_SpinSound, m_FireSound});
}

void SpinningTurret::PlayState(int id) {
    if (mAnimator) mAnimator->Play(id);
}

float SpinningTurret::BarrelAngle() const {
    const float z = m_RotationTransform ? m_RotationTransform->transform().localEulerAngles().z : 0.0f;
    return Engine::Mathf::Repeat(z, 360.0f);
}

void SpinningTurret::SetBarrelAngle(float degrees) {
    if (!m_RotationTransform) return;
    Engine::Vector3 e = m_RotationTransform->transform().localEulerAngles();
    e.z = degrees;
    m_RotationTransform->transform().SetLocalEulerAngles(e);
}

void SpinningTurret::Init() {
    GenericSubObjectItemAbstract::Init();
    // The state changes before the node is switched off, so that OnDisable finds no catch in
    // progress and fires no puck.
    mState = State::Disabled;
    SetObstacleState(GameObstacleState::Disabled);
    gameObject()->SetActive(false);
}

void SpinningTurret::EnterObstacle() {
    SetObstacleState(GameObstacleState::Entering);
    mState = State::AnimatingIn;
    gameObject()->SetActive(true);
    PlayState(AnimateIn);
}

void SpinningTurret::TransitionOut() {
    mState = State::AnimatingOut;
    PlayState(AnimateOut);
}

void SpinningTurret::ExitObstacle() {
    SetObstacleState(GameObstacleState::Exiting);
    // Anything else in hand is finished first; the exit follows when its clip ends.
    if (mState == State::Idle) TransitionOut();
}

void SpinningTurret::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (other) CapturePuck(other->gameObject()->GetComponent<Puck>());
}

bool SpinningTurret::CapturePuck(Puck* puck) {
    // Only Idle accepts a puck, and a turret told to exit does not return to Idle, so it makes no
    // new catch on its way out.
    if (!puck || mState != State::Idle) return false;
    mCurrentPuck = puck;
    puck->SetMotionLocked(true);
    const Engine::Vector3 at = transform().position();
    puck->ForcePosition({at.x, at.y, puck->transform().position().z});
    mTargetSpinRate = m_RotationsPerSecond * 360.0f;
    if (m_FlipDirectionRandomly && Engine::Random::value() < 0.5f) mTargetSpinRate = -mTargetSpinRate;
    const float target = sTargetAngles[static_cast<size_t>(Engine::Random::Range(0, 8))];
    // Degrees to turn, not seconds. With the barrel at 90, a target of 45 and 3 spins this is 1080
    // - 45 = 1035, and 90 + 1035 is three whole turns plus 45. A target below the present angle
    // thus makes the turn a little shorter than the set number of spins.
    mTimer = static_cast<float>(m_MinNumSpins) * 360.0f + (target - BarrelAngle());
    mState = State::Capturing;
    PlayState(Capture);
    PlaySound(m_CaptureSound);
    return true;
}

void SpinningTurret::Update() {
    GameLogic* logic = GameLogic::Instance();
    const bool animating = logic && logic->IsAnimating();
    // The clips stop together with the timers, so no end event moves the state on while the round
    // stands still.
    if (mAnimator) mAnimator->paused = !animating;
    if (!animating) return;
    const float dt = Engine::Time::deltaTime();
    if (mState == State::Spinning) {
        float step = mTargetSpinRate * dt;
        mTimer -= std::fabs(step);
        // With 5 degrees left and a step of 12, mTimer falls to -7 and the step is cut to 12 - 7 =
        // 5, keeping its sign.
        if (mTimer < 0.0f) step = std::copysign(std::fabs(step) + mTimer, step); // never past the target
        SetBarrelAngle(BarrelAngle() + step);
        if (mTimer <= 0.0f) {
            StopSpinSound();
            mState = State::PostSpinDelay;
            // mTimer changes from degrees to seconds here, and the overshoot of the spin is
            // dropped.
            mTimer = m_PostSpinFireDelay;
            logic->ApplyCollisionPoints(CollisionPointsType::Normal);
        }
    } else if (mState == State::PostSpinDelay) {
        mTimer -= dt;
        if (mTimer <= 0.0f) {
            ReleasePuck();
            // Played here and not in ReleasePuck, so a puck let go by OnDisable leaves without the
            // shot sound.
            PlaySound(m_FireSound);
        }
    }
}

void SpinningTurret::ReleasePuck() {
    // Set even without a puck, so the end of the Fire clip still brings the turret out of this
    // state.
    mState = State::Firing;
    PlayState(Fire);
    const float a = BarrelAngle();
    const float c = std::cos(a * Engine::Mathf::Deg2Rad);
    const float s = std::sin(a * Engine::Mathf::Deg2Rad);
    if (Engine::Log::Heard(Engine::LogLevel::Debug))
        Engine::Log::Debug(fmt::format("Fire {0} {1} {2}", a, c, s), this);
    if (!mCurrentPuck) return;
    // The leaving puck is not caught again until the shot's clip is over.
    if (m_TriggerCollider && mCurrentPuck->Collider())
        Engine::Physics2D::IgnoreCollision(mCurrentPuck->Collider(), m_TriggerCollider, true);
    // A barrel at 135 degrees gives a direction of about (-0.71, 0.71).
    mCurrentPuck->ForceDirection({c, s});
    mCurrentPuck->SetMotionLocked(false);
    mCurrentPuck->SpeedBoostTo(m_PuckSpeedBoostPerc);
}

void SpinningTurret::StopSpinSound() {
    // Through the audio system: a looping voice stopped on its own would never go back to the pool.
    if (m_SpinAudioSource) Halverd::AudioSystem::Audio::Stop(m_SpinAudioSource);
    // Clearing the pointer makes a second call do nothing, as when OnDisable follows a finished
    // spin.
    m_SpinAudioSource = nullptr;
}

void SpinningTurret::Evt_CurrentAnimationComplete() {
    switch (mState) {
    case State::AnimatingIn:
        if (ObstacleState() == GameObstacleState::Exiting) {
            TransitionOut();
        } else {
            mState = State::Idle;
            SetObstacleState(GameObstacleState::Active);
        }
        break;
    case State::AnimatingOut:
        mState = State::Disabled;
        SetObstacleState(GameObstacleState::Disabled);
        gameObject()->SetActive(false);
        break;
    case State::Capturing:
        mState = State::Spinning;
        if (m_SpinSound) m_SpinAudioSource = Halverd::AudioSystem::Audio::Play2D(m_SpinSound);
        break;
    case State::Firing:
        // The pair is restored in either case, so a turret leaving right after a shot leaves no puck
        // unable to meet its mouth next time.
        if (mCurrentPuck && m_TriggerCollider && mCurrentPuck->Collider())
            Engine::Physics2D::IgnoreCollision(mCurrentPuck->Collider(), m_TriggerCollider, false);
        if (ObstacleState() == GameObstacleState::Exiting)
            TransitionOut();
        else
            mState = State::Idle;
        break;
    // Idle, Disabled and the two timed states wait for no clip, so an end event arriving in them
    // changes nothing.
    default:
        break;
    }
}

void SpinningTurret::OnDisable() {
    // A puck held in mid-catch has to be freed here: with the turret switched off, Update would
    // not get to fire it and its motion would stay locked.
    if ((mState == State::Spinning || mState == State::PostSpinDelay || mState == State::Capturing) &&
        mCurrentPuck)
        ReleasePuck();
    // No shot's clip will end now: the fired puck may meet the mouth again next time.
    if (mCurrentPuck && m_TriggerCollider && mCurrentPuck->Collider())
        Engine::Physics2D::IgnoreCollision(mCurrentPuck->Collider(), m_TriggerCollider, false);
    StopSpinSound();
}

} // namespace Plonkett::Game::Obstacles::Utils
