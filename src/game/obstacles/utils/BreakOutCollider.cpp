/*
 * Fills in the block's collider and animator from its own node where none are set, and reports
 * puck collisions through OnPuckCollision. The block passes itself along, so one listener can
 * serve many blocks.
 */
#include "game/obstacles/utils/BreakOutCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/Puck.h"

namespace Plonkett::Game::Obstacles::Utils {

void BreakOutCollider::Awake() {
    if (!m_Collider2D) m_Collider2D = GetComponent<Engine::Collider2D>();
    if (!m_Animator) m_Animator = GetComponent<Engine::Animator>();
}

void BreakOutCollider::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::GameObject* other = collision.gameObject();
    if (other && other->GetComponent<Puck>()) OnPuckCollision.Invoke(this);
}

} // namespace Plonkett::Game::Obstacles::Utils
