/*
 * Maps the node's place within PosRange linearly to a local offset of the light, leaving the
 * light's z alone.
 */
#include "game/effects/DarkPuckLightCompensation.h"
#include "engine/base/Mathf.h"
#include "engine/scene/GameObject.h"

namespace Plonkett::Game {

void DarkPuckLightCompensation::LateUpdate() {
    if (!LightToOffset) return;
    using Engine::Mathf::InverseLerp;
    using Engine::Mathf::Lerp;
    const Engine::Vector3 at = transform().position();
    // With the defaults, x = 2.5 gives u = 0.75 and a light offset of 0.375.
    const float u = InverseLerp(-PosRange.x, PosRange.x, at.x);
    const float v = InverseLerp(-PosRange.y, PosRange.y, at.y);
    Engine::Transform& light = LightToOffset->transform();
    light.SetLocalPosition({Lerp(-LightOffset.x, LightOffset.x, u), Lerp(-LightOffset.y, LightOffset.y, v),
                            light.localPosition().z});
}

} // namespace Plonkett::Game
