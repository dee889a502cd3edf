// The names of the scenes the boot and the menus load.
#pragma once

namespace Corvane::Core::Utils {

struct Scenes {
    static constexpr const char* Boot = "Boot";
    static constexpr const char* Initizalizer = "Initializer";
    static constexpr const char* MainMenu = "MainMenu";
    static constexpr const char* GameController = "GameController";
    static constexpr const char* App = "GameController";
};

} // namespace Corvane::Core::Utils
