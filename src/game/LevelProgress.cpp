// The single-player game over's stat writes.
#include "game/LevelProgress.h"
#include "game/GameState.h"
#include "game/StatIds.h"

namespace Plonkett::Game {

using Corvane::Persistence::StatsData;

void LevelProgress::RecordSinglePlayerGameOver(const GameLevelDefinition& level, GameState& round) {
    GameLevelDefinition::SetRoundState(&round);
    StatsData::IfHigher(level.StatIdHighestScore(), round.Points());
    StatsData::IfHigher(level.StatIdHighestObstaclesPassed(), round.ObstaclesPassed());
    // A round with 9 obstacles passed stops here, with only its two bests offered; 10 goes on to
    // the counters.
    if (round.ObstaclesPassed() < TEN_OBSTACLES) return;
    StatsData::Increment(level.StatIdTenObstacles(), 1);
    // Adds to the counter above: 12 passed without using a life raises both.
    if (round.LivesUsed == 0) StatsData::Increment(level.StatIdTenObstaclesExpert(), 1);
}

} // namespace Plonkett::Game
