#include "game/MainMenuExit.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"

namespace Plonkett::Game {

void MainMenuExit::Request() {
    if (!Engine::SceneManager::HasScene("MainMenu")) {
        Engine::Log::Error("The scene 'MainMenu' is not registered");
        return;
    }
    Engine::SceneManager::LoadScene("MainMenu");
}

} // namespace Plonkett::Game
