#include "ui/screens/TitleScreen.h"

namespace Plonkett::Screens {

TitleScreen::TitleScreen() {
    RegisterHandler("Evt_PlayClick", [this] { Evt_PlayClick(); });
    RegisterHandler("Evt_SettingsClick", [this] { Evt_SettingsClick(); });
}

void TitleScreen::Evt_PlayClick() {
    GoTo(Screens::ScreenType::LevelSelect);
}

void TitleScreen::Evt_SettingsClick() {
    GoTo(Screens::ScreenType::Settings);
}

} // namespace Plonkett::Screens
