// Whether a level of the catalogue can be started from the menu: locked until its unlock condition
// holds, and "coming soon" while the game has no scene for it yet.
#pragma once
#include "game/GameLevelId.h"

namespace Plonkett::Game {
struct GameLevelDefinition;
}

namespace Plonkett::UI {

enum class LevelAvailability { Locked, ComingSoon, Playable };

/// A null definition (an id the catalogue lacks) counts as locked.
LevelAvailability AvailabilityOf(const Game::GameLevelDefinition* level);
LevelAvailability AvailabilityOf(Game::GameLevelId id);

} // namespace Plonkett::UI
