// Placeholder for the credits screen: back to settings.
#pragma once
#include "ui/screens/ScreenAbstract.h"

namespace Plonkett::Screens {

class CreditsScreen : public ScreenAbstract {
public:
    CreditsScreen();
    Screens::ScreenType ScreenType() const override { return Screens::ScreenType::Credits; }
    /// The back key returns to the previous screen once the in-transition has finished.
    bool ProcessInput() override;
};

} // namespace Plonkett::Screens
