// The two ways to play.
#pragma once

namespace Plonkett::Game {

enum class GameMode {
    SinglePlayer = 1, ///< one player works both paddles and keeps the puck alive
    LeftVsRight = 2,  ///< two players, one paddle each, first to three points
};

} // namespace Plonkett::Game
