// A ship that turns slowly towards the first puck in play, fires a bullet every so often from one unit
// ahead of its nose and thrusts forward in bursts, kept inside its patrol area. Its bullets come from a
// small pool of its own, behind SpawnBullet.
#pragma once
#include "engine/animation/Animator.h"
#include "engine/base/Rect.h"
#include "engine/scene/Prefab.h"
#include "game/obstacles/GenericSubObjectItemAbstract.h"
#include "game/obstacles/ObstacleSound.h"

namespace Engine {
class Rigidbody2D;
}

namespace Plonkett::Game::Obstacles::Utils {

class SpaceShipBullet;

class SpaceShip : public GenericSubObjectItemAbstract {
public:
    static constexpr int TransitionIn = Engine::Animator::StringToHash("TransitionIn");
    static constexpr int TransitionOut = Engine::Animator::StringToHash("TransitionOut");
    /// Builds one bullet (a SpaceShipBullet on its root); the effect pool keys its copies by this field.
    Engine::Prefab m_BulletTemplate;
    float m_RotationMult = 0.001f;
    /// Seconds between shots.
    float m_FireRate = 2.0f;
    float m_BoostDelay = 1.0f;
    float m_BoostPower = 1.0f;
    float m_BoostTime = 1.0f;
    /// When not set, the one on its own node; not owned.
    Engine::Animator* m_Animator = nullptr;
    /// World area the ship's centre stays in; an empty one leaves it free.
    Engine::Rect m_Bounds;
    /// Optional; played on every shot. Not owned.
    ObstacleAudioEvent* m_FireSound = nullptr;

    SpaceShip();
    void EnterObstacle() override;
    void ExitObstacle() override;
    /// End event of the "TransitionOut" clip.
    void Evt_AnimOutComplete() { SetObstacleState(GameObstacleState::Disabled); }
    /// A switched-off bullet from the effect pool, ready to place; null without a pool or template.
    SpaceShipBullet* SpawnBullet();
    float ShootTimer() const { return mShootTimer; }

protected:
    void Awake() override;
    void OnDestroy() override { UnloadSounds({m_FireSound}); }
    void OnEnable() override;
    void Update() override;

private:
    void Aim(Engine::Vector2 target, float dt);
    void Shoot();
    void Thrust(float dt);
    void KeepInBounds();
    void PlayState(int id);

    float mShootTimer = 0.0f;
    float mBoostTimer = 0.0f;
    Engine::Rigidbody2D* mRigidbody2D = nullptr;
};

} // namespace Plonkett::Game::Obstacles::Utils
