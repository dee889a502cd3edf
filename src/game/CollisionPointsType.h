// What a collision with a paddle, wall or obstacle is worth.
#pragma once

namespace Plonkett::Game {

enum class CollisionPointsType {
    None = 0,
    Normal = 1, ///< +10 points
    Paddle = 2, ///< one paddle hit and +20 points
    Hard = 3,   ///< +20 points
};

} // namespace Plonkett::Game
