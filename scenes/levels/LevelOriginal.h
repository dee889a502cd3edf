// The Original level: walls above and below, a paddle at each edge, end zones behind them.
#pragma once

namespace Engine {
class Scene;
}

namespace Plonkett::Scenes {

void BuildLevelOriginal(Engine::Scene& scene);

} // namespace Plonkett::Scenes
