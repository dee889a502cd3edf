/*
 * Runs the ship from Update, which does nothing unless the round is moving and a puck is in play,
 * so the shot and boost countdowns stand still in between. A running frame aims, fires when due,
 * thrusts and then turns the velocity back at the patrol edge. Shots and thrust both use the
 * ship's right vector, so Aim comes first and they follow the new heading.
 */
#include "game/obstacles/utils/SpaceShip.h"
#include "engine/base/Mathf.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "game/Puck.h"
#include "game/effects/PooledFX.h"
#include "game/obstacles/utils/SpaceShipBullet.h"
#include <cmath>

namespace Plonkett::Game::Obstacles::Utils {

SpaceShip::SpaceShip() {
    RegisterHandler("Evt_AnimOutComplete", [this] { Evt_AnimOutComplete(); });
}

void SpaceShip::PlayState(int id) {
    if (m_Animator) m_Animator->Play(id);
}

void SpaceShip::Awake() {
    if (!m_Animator) m_Animator = GetComponent<Engine::Animator>();
    mRigidbody2D = GetComponent<Engine::Rigidbody2D>();
    LoadSounds({m_FireSound});
}

SpaceShipBullet* SpaceShip::SpawnBullet() {
    Effects::PooledFX* fx = Effects::PooledFX::Instance();
    if (!fx || !m_BulletTemplate) return nullptr;
    Engine::GameObject* made = fx->Spawn(m_BulletTemplate);
    return made ? made->GetComponent<SpaceShipBullet>() : nullptr;
}

void SpaceShip::OnEnable() {
    // The first shot takes longer than the rest: 3 seconds with the default rate of 2, then 2
    // seconds between shots.
    mShootTimer = 1.5f * m_FireRate;
    // With the default delay and boost time of 1 the timer starts at 3: two seconds of waiting,
    // then thrust once it is below 1. Thrust restarts it at 2, so later waits and bursts take a
    // second each.
    mBoostTimer = m_BoostDelay + 2.0f * m_BoostTime;
    if (mRigidbody2D) mRigidbody2D->SetVelocity(Engine::Vector2::zero());
}

void SpaceShip::EnterObstacle() {
    SetObstacleState(GameObstacleState::Active);
    PlayState(TransitionIn);
}

void SpaceShip::ExitObstacle() {
    SetObstacleState(GameObstacleState::Exiting);
    PlayState(TransitionOut);
}

void SpaceShip::Aim(Engine::Vector2 target, float dt) {
    const Engine::Vector3 s = transform().position();
    const float degrees = std::atan2(target.y - s.y, target.x - s.x) * Engine::Mathf::Rad2Deg;
    const Engine::Quaternion wanted = Engine::Quaternion::Euler(0, 0, degrees);
    transform().SetRotation(Engine::Quaternion::Slerp(transform().rotation(), wanted, dt * m_RotationMult));
}

void SpaceShip::Shoot() {
    SpaceShipBullet* bullet = SpawnBullet();
    // Set before the null check, so a failed spawn waits a full interval instead of being tried
    // again on the next frame.
    mShootTimer = m_FireRate;
    if (!bullet) return;
    const Engine::Vector3 nose = transform().position() + transform().right();
    // The bullet is placed while still switched off, because its OnEnable records the position as
    // the start of its range.
    bullet->transform().SetPosition(nose);
    bullet->transform().SetRotation(transform().rotation());
    bullet->gameObject()->SetActive(true);
    PlaySound(m_FireSound);
}

void SpaceShip::Thrust(float dt) {
    if (mBoostTimer <= 0.0f) return;
    mBoostTimer -= dt;
    if (mBoostTimer < m_BoostTime && mRigidbody2D) {
        const Engine::Vector3 r = transform().right();
        mRigidbody2D->AddForce(Engine::Vector2{r.x, r.y} * (m_BoostPower * dt), Engine::ForceMode2D::Force);
    }
    if (mBoostTimer <= 0.0f) mBoostTimer = m_BoostDelay + m_BoostTime;
}

void SpaceShip::KeepInBounds() {
    if (m_Bounds.width <= 0.0f || m_Bounds.height <= 0.0f || !mRigidbody2D) return;
    const Engine::Vector2 p = mRigidbody2D->position();
    Engine::Vector2 v = mRigidbody2D->velocity();
    // Only outward motion is reversed: a ship already past the edge but heading back keeps its
    // course instead of flipping again.
    if ((p.x < m_Bounds.xMin() && v.x < 0.0f) || (p.x > m_Bounds.xMax() && v.x > 0.0f)) v.x = -v.x;
    if ((p.y < m_Bounds.yMin() && v.y < 0.0f) || (p.y > m_Bounds.yMax() && v.y > 0.0f)) v.y = -v.y;
    mRigidbody2D->SetVelocity(v);
}

void SpaceShip::Update() {
    GameLogic* logic = GameLogic::Instance();
    if (!logic || !logic->IsMoving() || logic->ActivePucks().empty()) return;
    const float dt = Engine::Time::deltaTime();
    const Engine::Vector3 p = logic->ActivePucks().front()->transform().position();
    Aim({p.x, p.y}, dt);
    mShootTimer -= dt;
    if (mShootTimer <= 0.0f) Shoot();
    Thrust(dt);
    KeepInBounds();
}

} // namespace Plonkett::Game::Obstacles::Utils
