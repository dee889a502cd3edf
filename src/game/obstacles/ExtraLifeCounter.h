// Draws the number of regular obstacles until the next extra-life obstacle into the stat "nelo".
#pragma once

namespace Plonkett::Game::Obstacles {

/// [10, 30), or [ExtraLifeObstacleMin, ExtraLifeObstacleMax) when remote configuration exists.
void SetNextExtraLifeObstacleCounter();

} // namespace Plonkett::Game::Obstacles
