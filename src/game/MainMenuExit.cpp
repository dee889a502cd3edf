#include "game/MainMenuExit.h"
#include "core/Scenes.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "ui/LoadingOverlay.h"

namespace Plonkett::Game {

void MainMenuExit::Request() {
    if (UI::LoadingOverlay* overlay = UI::LoadingOverlay::Instance()) {
        // A second press while the curtains close is one scene change, not two.
        if (!overlay->IsChangingScene()) overlay->ChangeScene(Corvane::Core::Utils::Scenes::MainMenu, true);
        return;
    }
    if (!Engine::SceneManager::HasScene(Corvane::Core::Utils::Scenes::MainMenu)) {
        Engine::Log::Error("The scene 'MainMenu' is not registered");
        return;
    }
    Engine::SceneManager::LoadScene(Corvane::Core::Utils::Scenes::MainMenu);
}

} // namespace Plonkett::Game
