// A small scene for manual checks of the engine: `plonkett --scene Sandbox`.
#pragma once

namespace Engine {
class Scene;
}

namespace Plonkett::Scenes {

void BuildSandbox(Engine::Scene& scene);

} // namespace Plonkett::Scenes
