// The single-player game over's stat writes.
#include "game/LevelProgress.h"
#include "game/GameState.h"
#include "game/StatIds.h"
#include "persistence/HighScoreDates.h"
#include "persistence/UtcTimestamp.h"

namespace Plonkett::Game {

using Corvane::Persistence::StatsData;

// Finished rounds become stat writes here: the round's state is registered before its numbers go
// to the shared write path, which can also be called directly with plain numbers. Entering the
// high-score table is a separate call.
void LevelProgress::RecordSinglePlayerGameOver(const GameLevelDefinition& level, GameState& round) {
    GameLevelDefinition::SetRoundState(&round);
    RecordNumbers(level, round.Points(), round.ObstaclesPassed(), round.LivesUsed);
}

void LevelProgress::RecordNumbers(const GameLevelDefinition& level, int points, int obstaclesPassed,
                                  int livesUsed) {
    StatsData::IfHigher(level.StatIdHighestScore(), points);
    StatsData::IfHigher(level.StatIdHighestObstaclesPassed(), obstaclesPassed);
    // With 9 passed only the two bests can change; 12 passed with one life used also raises the
    // first counter, and with none used both.
    if (obstaclesPassed < TEN_OBSTACLES) return;
    StatsData::Increment(level.StatIdTenObstacles(), 1);
    if (livesUsed == 0) StatsData::Increment(level.StatIdTenObstaclesExpert(), 1);
}

int LevelProgress::EnterScore(const GameLevelDefinition& level, int points, int64_t* date) {
    // This return leaves `date` unwritten; past it, `date` is set whatever the rank.
    if (points <= 0) return -1;
    const int rank = StatsData::AddScore(ToString(level.Id), points);
    const int64_t now = Corvane::Persistence::UtcTimestamp::Now().UnixSeconds();
    // The date is filed under the rank the table just returned, so the score must be added first,
    // under the same level name.
    Corvane::Persistence::HighScoreDates::Record(ToString(level.Id), rank, now);
    if (date) *date = now;
    return rank;
}

} // namespace Plonkett::Game
