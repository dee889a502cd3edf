// The boot scene (the splash with its progress bar and the boot driver) and the initialisation scene
// (the Initializer with its tasks).
#pragma once

namespace Engine {
class Scene;
}

namespace Plonkett::Scenes {

void BuildBoot(Engine::Scene& scene);
void BuildInitializer(Engine::Scene& scene);

/// Length of the authored splash in seconds, when nobody skips it.
inline constexpr float SPLASH_SECONDS = 1.4f;

} // namespace Plonkett::Scenes
