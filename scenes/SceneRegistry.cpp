#include "SceneRegistry.h"
#include "SandboxScene.h"
#include "engine/scene/SceneManager.h"

namespace Plonkett::Scenes {

void RegisterAll() {
    Engine::SceneManager::RegisterScene("Sandbox", BuildSandbox);
}

} // namespace Plonkett::Scenes
