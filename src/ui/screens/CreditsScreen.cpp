/*
 * Leaves the credits on a back press, for the settings screen when GoBack returns false; input is
 * reported as taken either way.
 */
#include "ui/screens/CreditsScreen.h"
#include "ui/screens/ScreenController.h"

namespace Plonkett::Screens {

CreditsScreen::CreditsScreen() {
    RegisterHandler("Evt_BackButtonClick", [this] { Evt_BackButtonClick(); });
}

bool CreditsScreen::ProcessInput() {
    if (!BackKeyPressed()) return true;
    if (!Controller()->GoBack()) Controller()->ShowScreen(Screens::ScreenType::Settings);
    return true;
}

} // namespace Plonkett::Screens
