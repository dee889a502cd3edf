#include "ui/screens/LevelSelectScreen.h"
#include "audio/AudioIds.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameLevelDefinition.h"
#include "persistence/PlayerPrefIds.h"
#include "ui/LoadingOverlay.h"
#include "ui/overlays/QuitOverlay.h"
#include "ui/screens/ScreenController.h"

namespace Plonkett::Screens {

LevelSelectScreen::LevelSelectScreen() {
    RegisterHandler("Evt_PlayClick", [this] { Evt_PlayClick(); });
    RegisterHandler("Evt_SettingsClick", [this] { Evt_SettingsClick(); });
    RegisterHandler("Evt_TitleClick", [this] { Evt_TitleClick(); });
}

std::string LevelSelectScreen::ChosenLevel() {
    const std::string stored = Engine::PlayerPrefs::GetString(PlayerPrefIds::CurrentLevelId, "");
    if (Game::GameLevelDefinition::FindByName(stored)) return stored;
    return Game::ToString(Game::GameLevelDefinition::LevelOrder().front().Id);
}

void LevelSelectScreen::Evt_PlayClick() {
    if (!AcceptingInput()) return;
    UI::LoadingOverlay* overlay = UI::LoadingOverlay::Instance();
    if (!overlay || overlay->IsChangingScene()) return;
    AudioIds::Play2D(AudioIds::ButtonClick);
    Engine::PlayerPrefs::SetString(PlayerPrefIds::CurrentLevelId, ChosenLevel());
    // No second press while the curtains close.
    SetAcceptingInput(false);
    overlay->ChangeScene("GameController");
}

void LevelSelectScreen::Evt_SettingsClick() {
    if (AcceptingInput()) Controller()->ShowScreen(Screens::ScreenType::Settings);
}

void LevelSelectScreen::Evt_TitleClick() {
    if (AcceptingInput()) Controller()->ShowScreen(Screens::ScreenType::Title);
}

bool LevelSelectScreen::ProcessInput() {
    if (BackKeyPressed() && !Controller()->GoBack() && m_QuitOverlay) m_QuitOverlay->Show();
    return true;
}

} // namespace Plonkett::Screens
