// The title screen: the logo with play and settings.
#include "MainMenuScene.h"
#include "menu/MenuScreenParts.h"
#include "ui/screens/TitleScreen.h"

namespace Plonkett::Scenes {

using namespace Engine;
using namespace Plonkett::Scenes::Menu;
using Plonkett::UI::MenuStyle;
namespace Screens = Plonkett::Screens;

// The two 420-wide buttons are centred at -240 and 240, so their inner edges lie at -30 and 30,
// leaving a gap of 60. Play is also stored as the screen's initial focus, so replacing that button
// means keeping this assignment. The logo is plain decoration with no handler.
GameObject* BuildTitleScreen(GameObject* screens) {
    auto* screen = ScreenRoot<Screens::TitleScreen>(screens, "TitleScreen");
    GameObject* g = screen->gameObject();
    MenuStyle::BuildLogo(g, {0.0f, 170.0f}, 1.0f);
    const Vector2 wide{420.0f, MenuStyle::BUTTON_HEIGHT};
    screen->m_InitialFocus = ScreenButton(screen, g, "Play", "title_play", {-240.0f, -260.0f}, wide,
                                          MenuStyle::Accent(), &Screens::TitleScreen::Evt_PlayButtonClick);
    ScreenButton(screen, g, "Settings", "title_settings", {240.0f, -260.0f}, wide, MenuStyle::Panel(),
                 &Screens::TitleScreen::Evt_SettingsButtonClick);
    return g;
}

} // namespace Plonkett::Scenes
