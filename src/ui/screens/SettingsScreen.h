// Placeholder for the settings screen: the way to the credits, and back to level select.
#pragma once
#include "ui/screens/ScreenAbstract.h"

namespace Plonkett::Screens {

class SettingsScreen : public ScreenAbstract {
public:
    SettingsScreen();
    Screens::ScreenType ScreenType() const override { return Screens::ScreenType::Settings; }
    void Evt_CreditsClick();

protected:
    Screens::ScreenType BackFallback() const override { return Screens::ScreenType::LevelSelect; }
};

} // namespace Plonkett::Screens
