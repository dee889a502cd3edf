// The life-cycle states every obstacle reports to the sequencer.
#pragma once
#include <cstdint>

namespace Plonkett::Game::Obstacles {

enum class GameObstacleState : int32_t {
    Disabled = 0, ///< not in play; also the state of an obstacle whose object is switched off
    Entering = 1,
    Active = 2, ///< fully in play; the life timer runs
    Exiting = 3,
};

} // namespace Plonkett::Game::Obstacles
