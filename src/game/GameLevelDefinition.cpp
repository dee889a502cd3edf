// Building the catalogue, unlock checks and the unlock-achievement handler.
#include "game/GameLevelDefinition.h"
#include "game/GameState.h"
#include "game/StatIds.h"
#include <fmt/format.h>
#include <map>

namespace Plonkett::Game {

using Corvane::Persistence::StatsData;

namespace {

// The map points into the vector's elements, so the vector must not grow or be copied from once
// byId is filled. Moving the struct is fine, because a moved vector keeps its buffer and the
// addresses stay good.
struct Catalogue {
    std::vector<GameLevelDefinition> order;
    std::map<GameLevelId, const GameLevelDefinition*> byId;
};

// Gives a level at most one condition: ten obstacles passed in the level before it. Pinball, for
// example, is built with Original as its predecessor and opens when Original's obstacle stat
// reaches 10. None as the predecessor adds no condition.
GameLevelDefinition Entry(GameLevelId id, const char* path, bool defaultUnlocked, GameLevelId unlockedAfter) {
    GameLevelDefinition def;
    def.Id = id;
    def.LevelPath = path;
    def.DefaultUnlocked = defaultUnlocked;
    if (unlockedAfter != GameLevelId::None)
        def.UnlockStatsAny.emplace_back(StatIds::GenerateLevelHighestObstacleDefeatedStatId(unlockedAfter),
                                        10);
    return def;
}

Catalogue Build() {
    Catalogue c;
    c.order = {
        Entry(GameLevelId::Original, "LevelOriginal", true, GameLevelId::None),
        Entry(GameLevelId::Pinball, "LevelPinball", false, GameLevelId::Original),
        Entry(GameLevelId::EightBit, "Level8Bit", false, GameLevelId::Pinball),
        Entry(GameLevelId::MiniGolf, "LevelMiniGolf", false, GameLevelId::EightBit),
        Entry(GameLevelId::Dark, "LevelDark", false, GameLevelId::MiniGolf),
    };
    // Runs only after the list is complete, since it takes the address of each element. The index
    // i becomes part of the achievement id, so Pinball's single condition is registered as
    // "luca_Pinball_any0".
    for (GameLevelDefinition& def : c.order) {
        c.byId[def.Id] = &def;
        const std::string name = ToString(def.Id);
        for (size_t i = 0; i < def.UnlockStatsAny.size(); ++i)
            StatsData::RegisterAchievement(
                {fmt::format("{0}{1}_any{2}", GameLevelDefinition::LevelUnlockCustomAchievementPrefix, name,
                             i),
                 {def.UnlockStatsAny[i]}});
        if (!def.UnlockStatsAll.empty())
            StatsData::RegisterAchievement(
                {fmt::format("{0}{1}_all", GameLevelDefinition::LevelUnlockCustomAchievementPrefix, name),
                 def.UnlockStatsAll});
        // Added after registration, so no achievement watches the unlock stat itself.
        def.UnlockStatsAny.emplace_back(StatIds::GenerateLevelUnlockStatId(def.Id), 1);
    }
    // Subscribed after the loop because the handler looks levels up in the catalogue, and
    // re-entering the static's initialisation while Build runs would be undefined. The round is
    // fetched when the event arrives, so the handler sees the current round and not the one at
    // registration.
    StatsData::OnAchievmentMilestoneReached.Add(
        [](const std::string& id, double progress, StatsData::AchievementMilestone milestone) {
            GameLevelDefinition::HandleUnlockMilestone(id, progress, milestone,
                                                       GameLevelDefinition::RoundState());
        });
    return c;
}

// The function-local static makes Build run once, on first use, so achievements and the handler
// are registered a single time.
const Catalogue& TheCatalogue() {
    static const Catalogue catalogue = Build();
    return catalogue;
}

Engine::Ref<GameState>& RoundStateRef() {
    static Engine::Ref<GameState> state;
    return state;
}

// Reaching the threshold exactly is enough: a stat of 10 meets a threshold of 10.
bool Met(const GameLevelDefinition::StatThresholds::value_type& entry) {
    return StatsData::Get(entry.first) >= entry.second;
}

} // namespace

const std::vector<GameLevelDefinition>& GameLevelDefinition::LevelOrder() {
    return TheCatalogue().order;
}

const std::map<GameLevelId, const GameLevelDefinition*>& GameLevelDefinition::LevelsById() {
    return TheCatalogue().byId;
}

const GameLevelDefinition* GameLevelDefinition::Find(GameLevelId id) {
    const auto& byId = LevelsById();
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

const GameLevelDefinition* GameLevelDefinition::FindByName(std::string_view name) {
    const auto id = ParseGameLevelId(name);
    return id ? Find(*id) : nullptr;
}

// Pinball opens when Original's obstacle stat is at least 10 or when its own unlock stat is 1. A
// definition with no conditions at all counts as open.
bool GameLevelDefinition::IsUnlocked() const {
    if (DefaultUnlocked || (UnlockStatsAny.empty() && UnlockStatsAll.empty())) return true;
    for (const auto& entry : UnlockStatsAny)
        if (Met(entry)) return true;
    // Once there are entries of the "any" kind, failing them all is final and the "all" list isn't
    // consulted.
    if (!UnlockStatsAny.empty()) return false;
    for (const auto& entry : UnlockStatsAll)
        if (!Met(entry)) return false;
    return true;
}

namespace {
// A level's stat key, formatted on first use and kept (a game over would otherwise allocate it).
template <std::string (*Make)(GameLevelId)> const std::string& CachedStatId(GameLevelId id) {
    // Each Make function gets its own instantiation and so its own map, which keeps the four kinds
    // of key apart. References into a std::map stay valid as it grows, so callers may hold the
    // returned string.
    static std::map<GameLevelId, std::string> cache;
    auto found = cache.find(id);
    if (found == cache.end()) found = cache.emplace(id, Make(id)).first;
    return found->second;
}
} // namespace

const std::string& GameLevelDefinition::StatIdHighestScore() const {
    return CachedStatId<&StatIds::GenerateLevelHighestScoreStatId>(Id);
}
const std::string& GameLevelDefinition::StatIdHighestObstaclesPassed() const {
    return CachedStatId<&StatIds::GenerateLevelHighestObstacleDefeatedStatId>(Id);
}
const std::string& GameLevelDefinition::StatIdTenObstacles() const {
    return CachedStatId<&StatIds::GenerateLevel10ObstacleStandard>(Id);
}
const std::string& GameLevelDefinition::StatIdTenObstaclesExpert() const {
    return CachedStatId<&StatIds::GenerateLevel10ObstacleExpert>(Id);
}

void GameLevelDefinition::SetRoundState(GameState* state) {
    RoundStateRef() = state;
}

GameState* GameLevelDefinition::RoundState() {
    return RoundStateRef().get();
}

void GameLevelDefinition::HandleUnlockMilestone(std::string_view achievementId, double progress,
                                                AchievementMilestone /*milestone*/, GameState* round) {
    const std::string_view prefix = LevelUnlockCustomAchievementPrefix;
    // Partial progress is ignored. substr shortens itself on ids shorter than the prefix, so those
    // simply fail the comparison.
    if (progress < 1.0 || achievementId.substr(0, prefix.size()) != prefix) return;
    // "luca_<level>_any0": the level's name is the second part.
    const size_t first = achievementId.find('_');
    if (first == std::string_view::npos) return;
    // For "luca_Pinball_any0" the first underscore is at index 4, the rest is "Pinball_any0", and
    // cutting at the next underscore gives "Pinball". Level names must therefore contain no
    // underscore.
    const std::string_view rest = achievementId.substr(first + 1);
    const GameLevelDefinition* level = FindByName(rest.substr(0, rest.find('_')));
    if (!level) return;
    const std::string unlockStat = StatIds::GenerateLevelUnlockStatId(level->Id);
    // A level with several conditions can complete more than one achievement; the stat check keeps
    // the unlock from being reported twice.
    if (StatsData::Get(unlockStat) > 0) return;
    StatsData::Set(unlockStat, 1);
    // Without a round the unlock is still stored, only not listed.
    if (round) round->UnlockedItems.push_back({GameUnlockItemType::Level, ToString(level->Id)});
}

} // namespace Plonkett::Game
