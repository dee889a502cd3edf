// A dark field seen only by its lights: the puck carries one, paddles and pieces glow; vortices, the ship and
// teleporters.
#pragma once

namespace Engine {
class Scene;
}

namespace Plonkett::Scenes {

void BuildLevelDark(Engine::Scene& scene);

} // namespace Plonkett::Scenes
