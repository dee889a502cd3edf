// What a vortex and a wind tunnel share: a piece of a composite obstacle with a trigger area that pushes
// every rigid body in it (entering, and on every physics step while it stays) while the round animates,
// with a looping wind sound that fades in on entry and out on exit. Kinds give the force at a position.
#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/base/Vector2.h"
#include "game/obstacles/GenericSubObjectItemAbstract.h"
#include "game/obstacles/ObstacleSound.h"

namespace Engine {
class AudioSource;
}

namespace Plonkett::Game::Obstacles::Utils {

class ForceFieldPiece : public GenericSubObjectItemAbstract {
public:
    static constexpr int TransitionIn = Engine::Animator::StringToHash("TransitionIn");
    static constexpr int TransitionOut = Engine::Animator::StringToHash("TransitionOut");
    static constexpr int IdleIn = Engine::Animator::StringToHash("IdleIn");
    static constexpr int IdleOut = Engine::Animator::StringToHash("IdleOut");
    /// How fast the wind voice glides to its target volume (fraction per second).
    static constexpr float WIND_FADE_RATE = 4.0f;

    float m_MaxForce = 1.0f;
    /// Strength factor over [0, 1]; by default 1 falling smoothly to 0.2.
    Engine::AnimationCurve m_ForceFallOff = Engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.2f);
    /// Set in the scene; not owned. May be absent.
    Engine::Animator* m_Animator = nullptr;
    /// Optional looping sound; not owned.
    ObstacleAudioEvent* m_WindSound = nullptr;

    ForceFieldPiece();
    void Init() override;
    void EnterObstacle() override;
    void ExitObstacle() override;
    /// End event of the "TransitionOut" clip.
    void Evt_AnimOutComplete() { SetObstacleState(GameObstacleState::Disabled); }
    /// The force on a body at this world position (before the round's pause rule).
    virtual Engine::Vector2 ForceAt(Engine::Vector2 position) const = 0;
    float WindVolumeTarget() const { return mWindVolumeTarget; }

protected:
    void Awake() override { LoadSounds({m_WindSound}); }
    void OnDestroy() override { UnloadSounds({m_WindSound}); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override { Push(other); }
    void OnTriggerStay2D(Engine::Collider2D* other) override { Push(other); }

private:
    void Push(Engine::Collider2D* other) const;
    void PlayState(int id);
    Engine::AudioSource* mWindAudioSource = nullptr;
    float mWindVolumeTarget = 0.0f;
    bool mInitedAsSubObject = false;
};

} // namespace Plonkett::Game::Obstacles::Utils
