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
    if (round.ObstaclesPassed() < TEN_OBSTACLES) return;
    StatsData::Increment(StatIds::GenerateLevel10ObstacleStandard(level.Id), 1);
    if (round.LivesUsed == 0) StatsData::Increment(StatIds::GenerateLevel10ObstacleExpert(level.Id), 1);
}

} // namespace Plonkett::Game
