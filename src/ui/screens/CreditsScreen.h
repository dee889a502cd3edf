// Placeholder for the credits screen: back to settings.
#pragma once
#include "ui/screens/ScreenAbstract.h"

namespace Plonkett::Screens {

class CreditsScreen : public ScreenAbstract {
public:
    CreditsScreen();
    Screens::ScreenType ScreenType() const override { return Screens::ScreenType::Credits; }

protected:
    Screens::ScreenType BackFallback() const override { return Screens::ScreenType::Settings; }
};

} // namespace Plonkett::Screens
