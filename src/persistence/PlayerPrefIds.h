// Stored-settings keys shared by the boot sequence, the round controller and the menus.
#pragma once

namespace Plonkett {

struct PlayerPrefIds {
    /// Integer: 1 while a level scene is in use, 0 in the main menu.
    static constexpr const char* InGameFlag = "currentscreenid";
    /// Text: the chosen level's name ("Pinball").
    static constexpr const char* CurrentLevelId = "currentlevelid";
    /// Integer: the game mode last chosen (GameMode), so that a round left open resumes in it.
    static constexpr const char* CurrentGameMode = "currentgamemode";
};

} // namespace Plonkett
