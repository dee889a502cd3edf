// The screen that stands for a round in the screen controller's list; it has no behaviour of its own.
#pragma once
#include "ui/screens/ScreenAbstract.h"

namespace Plonkett::Screens {

class GameScreen : public ScreenAbstract {
public:
    Screens::ScreenType ScreenType() const override { return Screens::ScreenType::Game; }
};

} // namespace Plonkett::Screens
