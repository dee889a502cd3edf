#include "ui/MainMenuScene.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/OpenRound.h"
#include "persistence/PlayerPrefIds.h"

namespace Plonkett::UI {

void MainMenuScene::Start() {
    Engine::PlayerPrefs::SetInt(PlayerPrefIds::InGameFlag, 0);
    // A round of an earlier run that ended with the game counts; one left through the menu does not.
    Game::OpenRound::SettleEarlierRun();
    Game::OpenRound::Forget();
}

} // namespace Plonkett::UI
