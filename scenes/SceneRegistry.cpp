/*
 * Ties scene names to the functions that build them, so a scene can be asked for by its string.
 * Registering hands over only the function; no scene is built here. The last step also gives the
 * replay code a way to build its bar without knowing the prefab.
 */
#include "SceneRegistry.h"
#include "BootScene.h"
#include "ControlsScene.h"
#include "GameControllerScene.h"
#include "IconScene.h"
#include "MainMenuScene.h"
#include "ObstacleGalleryScene.h"
#include "SandboxScene.h"
#include "engine/scene/SceneManager.h"
#include "game/GameLogic.h"
#include "levels/Level8Bit.h"
#include "levels/LevelDark.h"
#include "levels/LevelMiniGolf.h"
#include "levels/LevelOriginal.h"
#include "levels/LevelPinball.h"
#include "prefabs/ReplayBarPrefab.h"
#include "replay/RoundReplay.h"

namespace Plonkett::Scenes {

void RegisterAll() {
    Engine::SceneManager::RegisterScene("Sandbox", BuildSandbox);
    Engine::SceneManager::RegisterScene("GameController", BuildGameController);
    Engine::SceneManager::RegisterScene("Icon", BuildIcon);
    Engine::SceneManager::RegisterScene("Controls", BuildControls);
    Engine::SceneManager::RegisterScene("LevelOriginal", BuildLevelOriginal);
    Engine::SceneManager::RegisterScene("LevelPinball", BuildLevelPinball);
    Engine::SceneManager::RegisterScene("Level8Bit", BuildLevel8Bit);
    Engine::SceneManager::RegisterScene("LevelMiniGolf", BuildLevelMiniGolf);
    Engine::SceneManager::RegisterScene("LevelDark", BuildLevelDark);
    Engine::SceneManager::RegisterScene("MainMenu", BuildMainMenu);
    Engine::SceneManager::RegisterScene("Boot", BuildBoot);
    Engine::SceneManager::RegisterScene("Initializer", BuildInitializer);
    Engine::SceneManager::RegisterScene("ObstacleGallery", BuildObstacleGallery);
    Engine::SceneManager::RegisterScene("ObstacleGalleryField", BuildObstacleGalleryField);
    // The replay side passes in a GameLogic and the bar is built under that logic's own game
    // object. The lambda captures nothing, so it stays valid however long it is kept.
    Replay::RoundReplay::SetBarBuilder([](Game::GameLogic& logic) { BuildReplayBar(logic.gameObject()); });
}

} // namespace Plonkett::Scenes
