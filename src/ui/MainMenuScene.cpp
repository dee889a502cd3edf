/*
 * Resets the stored in-game flag to 0 when the menu scene starts.
 */
#include "ui/MainMenuScene.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/PlayerPrefIds.h"

namespace Plonkett::UI {

void MainMenuScene::Start() {
    Engine::PlayerPrefs::SetInt(PlayerPrefIds::InGameFlag, 0);
}

} // namespace Plonkett::UI
