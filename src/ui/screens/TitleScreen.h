// The title screen: the logo with play and settings buttons.
#pragma once
#include "ui/screens/ScreenAbstract.h"

namespace Plonkett::Screens {

class TitleScreen : public ScreenAbstract {
public:
    TitleScreen();
    Screens::ScreenType ScreenType() const override { return Screens::ScreenType::Title; }
    void Evt_PlayButtonClick();
    void Evt_SettingsButtonClick();
    /// Takes the back key and does nothing with it: no way leads back from the title.
    bool ProcessInput() override { return true; }
};

} // namespace Plonkett::Screens
