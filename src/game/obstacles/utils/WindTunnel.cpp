/*
 * Measures how far up the field's own axis a body is and pushes it along that axis.
 */
#include "game/obstacles/utils/WindTunnel.h"
#include "engine/base/Mathf.h"
#include "engine/physics/BoxCollider2D.h"

namespace Plonkett::Game::Obstacles::Utils {

Engine::Vector2 WindTunnel::ForceAt(Engine::Vector2 position) const {
    const float y = transform().InverseTransformPoint({position.x, position.y, 0.0f}).y;
    const float height = m_BoxCollider ? m_BoxCollider->size().y : 0.0f;
    // With height 8, y = 2 gives 0.25; bodies below the origin or a missing box read the curve's
    // start.
    const float t = height > 0.0f ? Engine::Mathf::Clamp01(y / height) : 0.0f;
    const Engine::Vector3 up = transform().up();
    return Engine::Vector2{up.x, up.y} * (m_MaxForce * m_ForceFallOff.Evaluate(t));
}

} // namespace Plonkett::Game::Obstacles::Utils
