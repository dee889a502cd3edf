// The Controls page on its own, in the menus' look: for checking it by hand and in screenshots until
// the settings screen hosts it.
#pragma once

namespace Engine {
class Scene;
}

namespace Plonkett::Scenes {

void BuildControls(Engine::Scene& scene);

} // namespace Plonkett::Scenes
