/*
 * Maps each screen type to a fixed name; None leaves the switch by break and shares the final
 * return with values outside the enum.
 */
#include "ui/screens/ScreenType.h"

namespace Plonkett::Screens {

const char* ToString(ScreenType type) {
    switch (type) {
    case ScreenType::Title:
        return "Title";
    case ScreenType::Settings:
        return "Settings";
    case ScreenType::Credits:
        return "Credits";
    case ScreenType::LevelSelect:
        return "LevelSelect";
    case ScreenType::Game:
        return "Game";
    case ScreenType::None:
        break;
    }
    return "None";
}

} // namespace Plonkett::Screens
