// A putting green: grass with sand traps, golf holes, windmills, wind tunnels, stones and a tunnel.
#pragma once

namespace Engine {
class Scene;
}

namespace Plonkett::Scenes {

void BuildLevelMiniGolf(Engine::Scene& scene);

} // namespace Plonkett::Scenes
