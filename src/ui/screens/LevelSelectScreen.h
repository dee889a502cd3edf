// Placeholder for the level select screen, the menu's home: play starts the chosen level behind the
// curtains; settings and the title screen are a button away.
#pragma once
#include "ui/screens/ScreenAbstract.h"

namespace Plonkett::UI::Overlays {
class QuitOverlay;
}

namespace Plonkett::Screens {

class LevelSelectScreen : public ScreenAbstract {
public:
    LevelSelectScreen();
    Screens::ScreenType ScreenType() const override { return Screens::ScreenType::LevelSelect; }

    /// Stores the chosen level as "currentlevelid", closes the curtains and loads "GameController".
    void Evt_PlayClick();
    void Evt_SettingsClick();
    void Evt_TitleClick();
    /// The back key goes back to the screen shown before; on the menu's root it opens the quit prompt.
    bool ProcessInput() override;
    UI::Overlays::QuitOverlay* m_QuitOverlay = nullptr;

    /// The level that play starts: the stored choice, or the first level when none is stored.
    static std::string ChosenLevel();
};

} // namespace Plonkett::Screens
