// The kinds of screens of the main menu.
#pragma once

namespace Plonkett::Screens {

enum class ScreenType { None = 0, Title = 1, Settings = 2, Credits = 3, LevelSelect = 4, Game = 5 };

/// The type's name ("LevelSelect"); "None" for values out of range.
const char* ToString(ScreenType type);

} // namespace Plonkett::Screens
