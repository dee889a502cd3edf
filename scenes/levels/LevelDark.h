// A dark field seen only by its lights: the puck carries one, paddles and pieces glow; vortices, the ship and
// teleporters.
#pragma once
#include "engine/scene/Prefab.h"

namespace Engine {
class Scene;
}

namespace Plonkett::Scenes {

void BuildLevelDark(Engine::Scene& scene);
/// The level's puck: it carries a warm light that leans towards the edge it nears.
Engine::Prefab DarkLitPuck();

} // namespace Plonkett::Scenes
