/*
 * Fades a zone in and out and turns round pucks that touch it. Init hides the fill and switches
 * the colliders off, EnterObstacle and ExitObstacle restart mTimer, and Update uses that timer to
 * drive the fade and the change to Active or Disabled. Only the trigger handler touches the puck.
 */
#include "game/obstacles/VelocityFlip.h"
#include "engine/base/Mathf.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "game/Puck.h"
#include <cmath>

namespace Plonkett::Game::Obstacles {

void VelocityFlip::SetFill(float opacity) {
    for (const FadedSprite& f : mFill) {
        Engine::Color c = f.sprite->color();
        c.a = opacity * f.alpha;
        f.sprite->SetColor(c);
    }
}

void VelocityFlip::SetColliders(bool on) {
    if (m_ColliderContainer) m_ColliderContainer->SetActive(on);
}

void VelocityFlip::Init() {
    GenericSubObjectItemAbstract::Init();
    mFill.clear();
    // The authored alphas must be stored before SetFill(0) below overwrites them. SetFill
    // multiplies by them, so a sprite authored at 0.8 shows 0.4 at half fade.
    if (m_FillSprite)
        for (Engine::SpriteRenderer* sprite :
             m_FillSprite->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
            mFill.push_back({sprite, sprite->color().a});
    SetColliders(false);
    if (m_ParticleSystem) {
        m_ParticleSystem->emission.enabled = false;
        m_ParticleSystem->Clear();
    }
    SetFill(0.0f);
}

void VelocityFlip::EnterObstacle() {
    SetFill(0.0f);
    if (m_ParticleSystem) {
        m_ParticleSystem->emission.enabled = true;
        m_ParticleSystem->Play();
    }
    SetObstacleState(GameObstacleState::Entering);
    mTimer = 0.0f;
}

void VelocityFlip::ExitObstacle() {
    // Off at the start of the exit, so a zone that is fading out no longer flips pucks.
    SetColliders(false);
    SetObstacleState(GameObstacleState::Exiting);
    if (m_ParticleSystem) m_ParticleSystem->emission.enabled = false;
    mTimer = 0.0f;
}

void VelocityFlip::Update() {
    const GameLogic* logic = GameLogic::Instance();
    if (!logic || !logic->IsMoving()) return;
    mTimer += Engine::Time::deltaTime();
    if (ObstacleState() == GameObstacleState::Exiting) {
        // The fill reaches zero after 0.5 s, but the piece reports Disabled only once EXIT_TIME
        // has passed.
        SetFill(Engine::Mathf::Clamp01(1.0f - 2.0f * mTimer));
        if (mTimer > EXIT_TIME) SetObstacleState(GameObstacleState::Disabled);
    } else if (ObstacleState() == GameObstacleState::Entering) {
        if (mTimer > FADE_IN_TIME) {
            SetColliders(true);
            SetObstacleState(GameObstacleState::Active);
        }
        SetFill(Engine::Mathf::Clamp01(2.0f * mTimer));
    }
}

void VelocityFlip::OnTriggerEnter2D(Engine::Collider2D* other) {
    Puck* puck = other ? other->gameObject()->GetComponent<Puck>() : nullptr;
    Engine::Rigidbody2D* body = puck ? puck->Rigidbody() : nullptr;
    if (!body) return;
    const Engine::Vector2 v = body->velocity().normalized();
    const float j = Engine::Random::Range(-0.1f, 0.1f);
    const float k = Engine::Random::Range(-1.2f, -0.5f);
    // k is negative, so y normally changes sign: v.y = 0.8, j = 0.05 and k = -1 give -0.85. For a
    // nearly level puck the jitter can outweigh v.y and decide the sign.
    float y = (v.y + j) * k;
    const float at = puck->transform().position().y;
    // Beyond the band the position decides the sign, not the incoming direction: at y = -2 the
    // -0.85 above becomes 0.85. A puck already heading for the middle is therefore not sent back
    // out.
    if (at < -BAND)
        y = std::fabs(y);
    else if (at > BAND)
        y = -std::fabs(y);
    puck->ForceDirection({v.x, y});
    PlaySound(m_FlipSound);
    if (GameLogic* logic = GameLogic::Instance()) logic->ApplyCollisionPoints(CollisionPointsType::Normal);
}

} // namespace Plonkett::Game::Obstacles
