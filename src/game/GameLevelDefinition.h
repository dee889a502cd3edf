// The level catalogue: the five levels in offer order, the scene each loads, and the stats that unlock
// it. Building it registers one unlock achievement per condition with StatsData and follows their
// milestones; a completed one marks the level unlocked for good ("lus_<level>" = 1) and reports the
// unlock to the round in progress.
#pragma once
#include "engine/scene/Ref.h"
#include "game/GameLevelId.h"
#include "persistence/StatsData.h"
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Plonkett::Game {

class GameState;

struct GameLevelDefinition {
    using StatThresholds = Corvane::Persistence::StatsData::StatThresholds;
    using AchievementMilestone = Corvane::Persistence::StatsData::AchievementMilestone;

    GameLevelId Id = GameLevelId::None;
    /// Name of the level's scene.
    std::string LevelPath;
    bool DefaultUnlocked = false;
    /// The level opens when any entry is met (stat ≥ threshold).
    StatThresholds UnlockStatsAny;
    /// The level opens when every entry is met; only considered while UnlockStatsAny is empty.
    StatThresholds UnlockStatsAll;

    static constexpr const char* LevelUnlockCustomAchievementPrefix = "luca_";

    /// The entries in offer order. The first call builds the catalogue and registers its achievements.
    static const std::vector<GameLevelDefinition>& LevelOrder();
    /// Entry by id.
    static const std::map<GameLevelId, const GameLevelDefinition*>& LevelsById();
    /// Entry by id; null for None or an id not in the catalogue.
    static const GameLevelDefinition* Find(GameLevelId id);
    /// Entry by level name, ignoring case ("pinball"); null when it names no level.
    static const GameLevelDefinition* FindByName(std::string_view name);

    /// Open from the start, or one of its unlock conditions holds in the current stats.
    bool IsUnlocked() const;
    /// "lvl_<level>_hs" (made once per level: every game over writes it).
    const std::string& StatIdHighestScore() const;
    /// "lvl_<level>_obsd" (made once per level).
    const std::string& StatIdHighestObstaclesPassed() const;
    /// "lvl_<level>_10obs" and "lvl_<level>_10obsx": rounds of ten obstacles passed, and of those with
    /// no life used (made once per level).
    const std::string& StatIdTenObstacles() const;
    const std::string& StatIdTenObstaclesExpert() const;

    /// The round whose UnlockedItems receive unlocks; the round controller sets it when a round starts.
    /// Held as a Ref, so a destroyed round reads as no round.
    static void SetRoundState(GameState* state);
    static GameState* RoundState();

    /// The milestone handler: a completed "luca_<level>_…" achievement sets "lus_<level>" to 1 (once)
    /// and appends a Level unlock item to `round` when given. Other events are ignored.
    static void HandleUnlockMilestone(std::string_view achievementId, double progress,
                                      AchievementMilestone milestone, GameState* round);
};

} // namespace Plonkett::Game
