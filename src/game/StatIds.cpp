// Per-level stat keys, with the level's name in place of {0}.
#include "game/StatIds.h"
#include <fmt/format.h>

namespace Plonkett::Game {

// The level's name is part of the key, so changing what ToString returns for a level makes values
// stored under the old key unreachable.
std::string StatIds::GenerateLevelUnlockStatId(GameLevelId id) {
    return fmt::format("{0}{1}", LevelUnlockStatPrefix, ToString(id));
}
std::string StatIds::GenerateLevelHighestScoreStatId(GameLevelId id) {
    return fmt::format("lvl_{0}_hs", ToString(id));
}
std::string StatIds::GenerateLevelHighestObstacleDefeatedStatId(GameLevelId id) {
    return fmt::format("lvl_{0}_obsd", ToString(id));
}
std::string StatIds::GenerateLevel10ObstacleStandard(GameLevelId id) {
    return fmt::format("lvl_{0}_10obs", ToString(id));
}
// Differs from the standard key only in the final x, which keeps the two counts apart.
std::string StatIds::GenerateLevel10ObstacleExpert(GameLevelId id) {
    return fmt::format("lvl_{0}_10obsx", ToString(id));
}

} // namespace Plonkett::Game
