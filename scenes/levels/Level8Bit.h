// Pixel art in a small palette: blocky brick walls standing and scrolling, the space ship and teleporters.
#pragma once

namespace Engine {
class Scene;
}

namespace Plonkett::Scenes {

void BuildLevel8Bit(Engine::Scene& scene);

} // namespace Plonkett::Scenes
