/*
 * Shifts a light's local x and y in proportion to this object's world position, late in the frame,
 * keeping its z.
 */
#include "game/DarkPuckLightCompensation.h"
#include "engine/base/Mathf.h"
#include "engine/scene/GameObject.h"

namespace Plonkett::Game {

using namespace Engine;

void DarkPuckLightCompensation::LateUpdate() {
    if (!LightToOffset) return;
    const Vector3 at = transform().position();
    // At x = 0, u is 0.5 and the offset 0; at x = PosRange.x, u is 1 and the offset LightOffset.x.
    const float u = Mathf::InverseLerp(-PosRange.x, PosRange.x, at.x);
    const float v = Mathf::InverseLerp(-PosRange.y, PosRange.y, at.y);
    Transform& light = LightToOffset->transform();
    const float z = light.localPosition().z;
    light.SetLocalPosition(
        {Mathf::Lerp(-LightOffset.x, LightOffset.x, u), Mathf::Lerp(-LightOffset.y, LightOffset.y, v), z});
}

} // namespace Plonkett::Game
