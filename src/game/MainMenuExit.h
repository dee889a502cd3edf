// Leaving a round for the main menu: the curtains close and "MainMenu" replaces the loaded scenes.
#pragma once

namespace Plonkett::Game {

class MainMenuExit {
public:
    /// Closes the curtains (with the logo) and loads the menu once they are down.
    static void Request();
};

} // namespace Plonkett::Game
