#include "ui/screens/SettingsScreen.h"

namespace Plonkett::Screens {

SettingsScreen::SettingsScreen() {
    RegisterHandler("Evt_CreditsClick", [this] { Evt_CreditsClick(); });
}

void SettingsScreen::Evt_CreditsClick() {
    GoTo(Screens::ScreenType::Credits);
}

} // namespace Plonkett::Screens
