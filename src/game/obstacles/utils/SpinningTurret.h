// A turret that catches the puck flying into its mouth, holds it at its centre, spins its barrel a few
// whole turns onto one of eight firing angles and fires the puck out along it, a little faster. The
// mouth only takes a puck while the turret stands idle: a second puck (multi-ball) flies through it.
#pragma once
#include "engine/animation/Animator.h"
#include "game/obstacles/GenericSubObjectItemAbstract.h"
#include "game/obstacles/ObstacleSound.h"
#include <array>

namespace Engine {
class AudioSource;
class Collider2D;
class GameObject;
} // namespace Engine

namespace Plonkett::Game {
class Puck;
}

namespace Plonkett::Game::Obstacles::Utils {

class SpinningTurret : public GenericSubObjectItemAbstract {
public:
    enum class SpinningTurretState {
        Disabled = 0,
        AnimatingIn = 1,
        AnimatingOut = 2,
        Idle = 3,
        Capturing = 4,
        Spinning = 5,
        PostSpinDelay = 6,
        Firing = 7,
    };
    static constexpr int AnimateIn = Engine::Animator::StringToHash("AnimateIn");
    static constexpr int AnimateOut = Engine::Animator::StringToHash("AnimateOut");
    static constexpr int Fire = Engine::Animator::StringToHash("Fire");
    static constexpr int Capture = Engine::Animator::StringToHash("Capture");
    /// Firing angles in degrees; none points between 225 and 360.
    static constexpr std::array<float, 8> sTargetAngles{0.0f,   22.5f,  45.0f,  135.0f,
                                                        157.5f, 180.0f, 202.5f, 225.0f};

    /// The mouth; not owned.
    Engine::Collider2D* m_TriggerCollider = nullptr;
    float m_RotationsPerSecond = 2.0f;
    bool m_FlipDirectionRandomly = false;
    int m_MinNumSpins = 3;
    float m_PostSpinFireDelay = 0.25f;
    float m_PuckSpeedBoostPerc = 0.1f;
    /// The turning barrel; its z angle is the firing direction. Not owned.
    Engine::GameObject* m_RotationTransform = nullptr;
    /// Optional; not owned.
    ObstacleAudioEvent* m_CaptureSound = nullptr;
    ObstacleAudioEvent* m_SpinSound = nullptr;
    ObstacleAudioEvent* m_FireSound = nullptr;

    SpinningTurret();
    void Init() override;
    void EnterObstacle() override;
    void ExitObstacle() override;
    /// End event of every clip of the turret.
    void Evt_CurrentAnimationComplete();
    /// Catches the puck (the mouth's trigger rule); false when it was not taken.
    bool CapturePuck(Puck* puck);

    SpinningTurretState State() const { return mState; }
    /// Degrees still to turn while spinning, seconds still to wait before the shot.
    float Timer() const { return mTimer; }
    Puck* CurrentPuck() const { return mCurrentPuck; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    void TransitionOut();
    void ReleasePuck();
    void StopSpinSound();
    float BarrelAngle() const;
    void SetBarrelAngle(float degrees);
    void PlayState(int id);

    Engine::AudioSource* m_SpinAudioSource = nullptr;
    Engine::Animator* mAnimator = nullptr;
    SpinningTurretState mState = SpinningTurretState::Disabled;
    Puck* mCurrentPuck = nullptr;
    float mTargetSpinRate = 0.0f;
    float mTimer = 0.0f;
};

} // namespace Plonkett::Game::Obstacles::Utils
