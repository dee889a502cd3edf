#include "ui/screens/SettingsScreen.h"
#include "ui/screens/ScreenController.h"

namespace Plonkett::Screens {

SettingsScreen::SettingsScreen() {
    RegisterHandler("Evt_CreditsClick", [this] { Evt_CreditsClick(); });
    RegisterHandler("Evt_BackButtonClick", [this] { Evt_BackButtonClick(); });
}

void SettingsScreen::Evt_CreditsClick() {
    if (AcceptingInput()) Controller()->ShowScreen(Screens::ScreenType::Credits);
}

bool SettingsScreen::ProcessInput() {
    if (!BackKeyPressed()) return true;
    if (!Controller()->GoBack()) Controller()->ShowScreen(Screens::ScreenType::LevelSelect);
    return true;
}

} // namespace Plonkett::Screens
