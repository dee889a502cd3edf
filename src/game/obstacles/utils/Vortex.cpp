/*
 * Turns a body's offset from the centre into a pull towards it, scaled by the curve.
 */
#include "game/obstacles/utils/Vortex.h"
#include "engine/base/Mathf.h"
#include "engine/physics/CircleCollider2D.h"

namespace Plonkett::Game::Obstacles::Utils {

Engine::Vector2 Vortex::ForceAt(Engine::Vector2 position) const {
    const Engine::Vector3 c = transform().position();
    const Engine::Vector2 d{c.x - position.x, c.y - position.y};
    const float r = m_CircleCollider ? m_CircleCollider->radius() : 0.0f;
    // At half the radius t is 0.25; without a usable circle the curve is read at 1.
    const float t = r > 0.0f ? Engine::Mathf::Clamp01(d.sqrMagnitude() / (r * r)) : 1.0f;
    return d.normalized() * (m_MaxForce * m_ForceFallOff.Evaluate(t));
}

} // namespace Plonkett::Game::Obstacles::Utils
