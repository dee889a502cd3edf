/*
 * Registers the title buttons by name and shows level select or settings on a click, ignored until
 * the screen accepts input; back goes through the inherited handler to the previous screen.
 */
#include "ui/screens/TitleScreen.h"
#include "ui/screens/ScreenController.h"

namespace Plonkett::Screens {

TitleScreen::TitleScreen() {
    RegisterHandler("Evt_PlayClick", [this] { Evt_PlayClick(); });
    RegisterHandler("Evt_SettingsClick", [this] { Evt_SettingsClick(); });
    RegisterHandler("Evt_BackButtonClick", [this] { Evt_BackButtonClick(); });
}

void TitleScreen::Evt_PlayClick() {
    if (AcceptingInput()) Controller()->ShowScreen(Screens::ScreenType::LevelSelect);
}

void TitleScreen::Evt_SettingsClick() {
    if (AcceptingInput()) Controller()->ShowScreen(Screens::ScreenType::Settings);
}

} // namespace Plonkett::Screens
