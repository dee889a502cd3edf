// The game's stat keys and the builders of the per-level ones ("lvl_Pinball_hs").
#pragma once
#include "game/GameLevelId.h"
#include <string>

namespace Plonkett::Game {

struct StatIds {
    /// Extra lives held.
    static constexpr const char* NumOfLives = "nol";
    /// Unix seconds of the last regeneration point; 0 while the lives clock is stopped.
    static constexpr const char* LastLifeRewardTimestamp = "ld";
    /// Obstacles still to pass before the next extra-life pick-up.
    static constexpr const char* NextExtraLifeObstacle = "nelo";
    /// Times the end-of-round score panel was opened.
    static constexpr const char* GameCompleteCount = "gcc";
    /// Prefix of the per-level unlock stats.
    static constexpr const char* LevelUnlockStatPrefix = "lus_";

    /// "lus_<level>": 1 once the level was unlocked by play.
    static std::string GenerateLevelUnlockStatId(GameLevelId id);
    /// "lvl_<level>_hs": best single-player score.
    static std::string GenerateLevelHighestScoreStatId(GameLevelId id);
    /// "lvl_<level>_obsd": most obstacles passed in one round.
    static std::string GenerateLevelHighestObstacleDefeatedStatId(GameLevelId id);
    /// "lvl_<level>_10obs": rounds that passed at least 10 obstacles.
    static std::string GenerateLevel10ObstacleStandard(GameLevelId id);
    /// "lvl_<level>_10obsx": such rounds without an extra life spent.
    static std::string GenerateLevel10ObstacleExpert(GameLevelId id);
};

} // namespace Plonkett::Game
