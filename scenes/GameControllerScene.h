// The game scene: camera, round controller, touch zones, the round's state machine, score and message
// labels. The chosen level is loaded beside it by the round controller.
#pragma once

namespace Engine {
class Scene;
}

namespace Plonkett::Scenes {

void BuildGameController(Engine::Scene& scene);

} // namespace Plonkett::Scenes
