/*
 * Moves the bullet by its transform and looks for walls with an overlap query after the move,
 * while puck hits arrive through the collision callback. Range, wall and puck all end in switching
 * the node off. OnEnable starts a new flight from wherever the node stands, so it has to be placed
 * before it is switched on.
 */
#include "game/obstacles/utils/SpaceShipBullet.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "game/Puck.h"

namespace Plonkett::Game::Obstacles::Utils {

void SpaceShipBullet::OnEnable() {
    mStartPos = transform().position();
}

bool SpaceShipBullet::AtFixedBody() {
    if (!mOwn.get()) mOwn = GetComponent<Engine::Collider2D>();
    const Engine::Collider2D* own = mOwn.get();
    Engine::PhysicsWorld2D* world = Engine::Physics2D::world();
    if (!own || !world) return false;
    const Engine::Vector3 p = transform().position();
    const bool hitTriggers = world->queriesHitTriggers;
    // Triggers are left out of this one query, so trigger areas do not end the flight; the world's
    // own setting is put back afterwards for other callers.
    world->queriesHitTriggers = false;
    const Engine::Collider2D* found = world->OverlapCircle({p.x, p.y}, own->bounds().extents.x);
    world->queriesHitTriggers = hitTriggers;
    // Walls and fixed pieces have no body of their own; moving things (pucks, ships, paddles) do.
    return found && found != own && !found->attachedRigidbody();
}

void SpaceShipBullet::Update() {
    const GameLogic* logic = GameLogic::Instance();
    if (!logic || !logic->IsAnimating()) return;
    const Engine::Vector3 p =
        transform().position() + transform().right() * (m_Speed * Engine::Time::deltaTime());
    transform().SetPosition(p);
    const Engine::Vector3 d = p - mStartPos;
    // Squared lengths save a square root: the flight ends above 100, that is beyond 10 units.
    if (d.x * d.x + d.y * d.y > RANGE * RANGE || AtFixedBody()) gameObject()->SetActive(false);
}

void SpaceShipBullet::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::GameObject* other = collision.gameObject();
    if (other && other->GetComponent<Puck>()) gameObject()->SetActive(false);
}

} // namespace Plonkett::Game::Obstacles::Utils
