// Leans a light towards the field's edge that its node (the puck) is nearest to, by up to LightOffset,
// after every frame update.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

namespace Plonkett::Game {

class DarkPuckLightCompensation : public Engine::Component {
public:
    /// The node whose local position is moved (the light's).
    Engine::GameObject* LightToOffset = nullptr;
    /// Half extents of the field.
    Engine::Vector2 PosRange{5.0f, 3.8f};
    /// Largest offset of the light.
    Engine::Vector2 LightOffset{0.75f, 0.53f};

    void LateUpdate() override;
};

} // namespace Plonkett::Game
