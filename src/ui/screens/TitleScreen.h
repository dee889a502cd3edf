// Placeholder for the title screen: play and settings.
#pragma once
#include "ui/screens/ScreenAbstract.h"

namespace Plonkett::Screens {

class TitleScreen : public ScreenAbstract {
public:
    TitleScreen();
    Screens::ScreenType ScreenType() const override { return Screens::ScreenType::Title; }
    void Evt_PlayClick();
    void Evt_SettingsClick();
};

} // namespace Plonkett::Screens
