// Leans a light towards the edge of the field its node is nearest to, so the puck's light reaches a
// little further ahead where the walls and paddles are.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

namespace Plonkett::Game {

class DarkPuckLightCompensation : public Engine::Component {
public:
    /// Node whose local position is moved.
    Engine::GameObject* LightToOffset = nullptr;
    /// Half extents of the field.
    Engine::Vector2 PosRange{5.0f, 3.8f};
    /// Largest offset of the light.
    Engine::Vector2 LightOffset{0.75f, 0.53f};

protected:
    void LateUpdate() override;
};

} // namespace Plonkett::Game
