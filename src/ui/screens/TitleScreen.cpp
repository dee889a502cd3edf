/*
 * Leads from the title to level select or settings: the constructor registers both button handlers
 * by name, and each switches screens only with a controller present and while the screen accepts
 * input.
 */
#include "ui/screens/TitleScreen.h"
#include "ui/screens/ScreenController.h"

namespace Plonkett::Screens {

TitleScreen::TitleScreen() {
    RegisterHandler("Evt_PlayButtonClick", [this] { Evt_PlayButtonClick(); });
    RegisterHandler("Evt_SettingsButtonClick", [this] { Evt_SettingsButtonClick(); });
}

void TitleScreen::Evt_PlayButtonClick() {
    if (ScreenController* c = Controller(); c && AcceptingInput())
        c->ShowScreen(Screens::ScreenType::LevelSelect);
}

void TitleScreen::Evt_SettingsButtonClick() {
    if (ScreenController* c = Controller(); c && AcceptingInput())
        c->ShowScreen(Screens::ScreenType::Settings);
}

} // namespace Plonkett::Screens
