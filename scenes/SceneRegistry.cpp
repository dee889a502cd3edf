#include "SceneRegistry.h"
#include "GameControllerScene.h"
#include "MainMenuScene.h"
#include "SandboxScene.h"
#include "engine/scene/SceneManager.h"
#include "levels/LevelOriginal.h"

namespace Plonkett::Scenes {

void RegisterAll() {
    Engine::SceneManager::RegisterScene("Sandbox", BuildSandbox);
    Engine::SceneManager::RegisterScene("GameController", BuildGameController);
    Engine::SceneManager::RegisterScene("LevelOriginal", BuildLevelOriginal);
    Engine::SceneManager::RegisterScene("MainMenu", BuildMainMenu);
}

} // namespace Plonkett::Scenes
