// Placeholder for the settings screen: the way to the credits and back.
#pragma once
#include "ui/screens/ScreenAbstract.h"

namespace Plonkett::Screens {

class SettingsScreen : public ScreenAbstract {
public:
    SettingsScreen();
    Screens::ScreenType ScreenType() const override { return Screens::ScreenType::Settings; }
    void Evt_CreditsClick();
    /// The back key returns to the previous screen once the in-transition has finished.
    bool ProcessInput() override;
};

} // namespace Plonkett::Screens
