/*
 * Looks for a Puck on the object that hit the surface and asks it to boost to m_BoostAmount; other
 * objects are ignored.
 */
#include "game/obstacles/utils/BumperBoost.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/Puck.h"

namespace Plonkett::Game::Obstacles::Utils {

void BumperBoost::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::GameObject* other = collision.gameObject();
    if (Puck* puck = other ? other->GetComponent<Puck>() : nullptr) puck->SpeedBoostTo(m_BoostAmount);
}

} // namespace Plonkett::Game::Obstacles::Utils
