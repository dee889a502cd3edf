// A pinball table: green felt, chrome rails, flippers, targets that start multi-ball, pop bumpers, turrets
// and flip zones.
#pragma once

namespace Engine {
class Scene;
}

namespace Plonkett::Scenes {

void BuildLevelPinball(Engine::Scene& scene);

} // namespace Plonkett::Scenes
