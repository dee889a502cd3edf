// What a single-player game over records for its level: the best score and most obstacles passed, and
// the 10-obstacle round counters. The writes may complete unlock achievements, which append their
// unlock items to the round's GameState.
#pragma once
#include "game/GameLevelDefinition.h"
#include <cstdint>

namespace Plonkett::Game {

class GameState;

class LevelProgress {
public:
    /// Records the round's numbers for the level. Makes `round` the catalogue's round state first, so
    /// unlocks completed by these writes land in its UnlockedItems. Call once per game over.
    static void RecordSinglePlayerGameOver(const GameLevelDefinition& level, GameState& round);
    /// The same writes from the round's numbers alone (a round that ended with the game's process).
    static void RecordNumbers(const GameLevelDefinition& level, int points, int obstaclesPassed,
                              int livesUsed);
    /// Enters a score above 0 in the level's high-score table, with today's date (copied to `date` when
    /// given, in Unix seconds); its place (0 = best), or -1 when it enters no table.
    static int EnterScore(const GameLevelDefinition& level, int points, int64_t* date = nullptr);

    /// Obstacles a round must pass to count for the 10-obstacle stats.
    static constexpr int TEN_OBSTACLES = 10;
};

} // namespace Plonkett::Game
