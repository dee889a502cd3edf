// The main menu's screen controller: opens on level select and remembers the way back.
#pragma once
#include "core/ScreenControllerAbstract.h"
#include "ui/screens/ScreenAbstract.h"

namespace Plonkett::Screens {

class ScreenController
    : public Corvane::UI::Screens::ScreenControllerAbstract<ScreenType, ScreenController, ScreenAbstract> {
public:
    /// The live menu controller, or null outside the menu.
    static ScreenController* Instance();
    /// Name of the shown screen of the live controller ("LevelSelect"), or empty outside the menu.
    static std::string CurrentScreenName();

    void Awake() override;
    void OnDestroy() override;

protected:
    ScreenType DefaultScreen() const override { return ScreenType::LevelSelect; }
};

} // namespace Plonkett::Screens
