// The level catalogue: order and lookups, stat keys, unlock conditions, and unlocks by play through
// the stats store's achievements, including a continue in the middle of the round.
#include "game/GameLevelDefinition.h"
#include "game/GameState.h"
#include "game/LevelProgress.h"
#include "game/StatIds.h"
#include "game/persistence/StatsFixture.h"

using namespace Plonkett::Game;
using Corvane::Persistence::StatsData;
using Milestone = StatsData::AchievementMilestone;

namespace {

class GameLevelDefinitionTest : public Testing::StatsTest {
protected:
    // Makes a round and registers it as the one that unlocks are reported to; the tests read them
    // back from its UnlockedItems.
    GameState* NewRound() {
        auto* state = Engine::GameObject::Create("Round")->AddComponent<GameState>();
        GameLevelDefinition::SetRoundState(state);
        return state;
    }
    static const GameLevelDefinition& Level(GameLevelId id) { return *GameLevelDefinition::Find(id); }
};

TEST_F(GameLevelDefinitionTest, CatalogueOrderScenesAndLookups) {
    std::vector<std::pair<GameLevelId, std::string>> order;
    for (const auto& def : GameLevelDefinition::LevelOrder())
        order.emplace_back(def.Id, def.LevelPath);
    const std::vector<std::pair<GameLevelId, std::string>> expected{{GameLevelId::Original, "LevelOriginal"},
                                                                    {GameLevelId::Pinball, "LevelPinball"},
                                                                    {GameLevelId::EightBit, "Level8Bit"},
                                                                    {GameLevelId::MiniGolf, "LevelMiniGolf"},
                                                                    {GameLevelId::Dark, "LevelDark"}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(GameLevelDefinition::LevelsById().size(), 5u);
    EXPECT_EQ(GameLevelDefinition::FindByName("minigolf"), &Level(GameLevelId::MiniGolf));
    // The lookup matches the id's name without regard to case, not the scene path: EIGHTBIT finds
    // the level whose scene is Level8Bit.
    EXPECT_EQ(GameLevelDefinition::FindByName("EIGHTBIT")->LevelPath, "Level8Bit");
    EXPECT_EQ(GameLevelDefinition::FindByName("None"), nullptr);
    EXPECT_EQ(GameLevelDefinition::FindByName("2"), nullptr) << "levels are named, never numbered";
    EXPECT_EQ(GameLevelDefinition::Find(GameLevelId::None), nullptr);
}

TEST_F(GameLevelDefinitionTest, StatKeysUseTheLevelName) {
    // The keys hold the id's name, EightBit, and not the scene name; stored values are found by
    // these strings, so a renamed id would lose them.
    EXPECT_EQ(Level(GameLevelId::EightBit).StatIdHighestScore(), "lvl_EightBit_hs");
    EXPECT_EQ(Level(GameLevelId::EightBit).StatIdHighestObstaclesPassed(), "lvl_EightBit_obsd");
    EXPECT_EQ(StatIds::GenerateLevelUnlockStatId(GameLevelId::Pinball), "lus_Pinball");
    EXPECT_EQ(StatIds::GenerateLevel10ObstacleStandard(GameLevelId::Dark), "lvl_Dark_10obs");
    EXPECT_EQ(StatIds::GenerateLevel10ObstacleExpert(GameLevelId::MiniGolf), "lvl_MiniGolf_10obsx");
}

TEST_F(GameLevelDefinitionTest, UnlockAchievementsWatchThePreviousLevel) {
    // The result is dropped: the call makes sure the catalogue exists before its achievements are
    // looked up.
    GameLevelDefinition::LevelOrder();
    const struct {
        const char* id;
        const char* stat;
    } cases[] = {{"luca_Pinball_any0", "lvl_Original_obsd"},
                 {"luca_EightBit_any0", "lvl_Pinball_obsd"},
                 {"luca_MiniGolf_any0", "lvl_EightBit_obsd"},
                 {"luca_Dark_any0", "lvl_MiniGolf_obsd"}};
    for (const auto& c : cases) {
        const auto* a = StatsData::FindAchievement(c.id);
        ASSERT_NE(a, nullptr) << c.id;
        ASSERT_EQ(a->Stats.size(), 1u);
        // These four levels are opened by ten obstacles passed in the level before them in the
        // catalogue, which is why Original, the first, has no achievement.
        EXPECT_EQ(a->Stats[0], std::make_pair(std::string(c.stat), 10));
    }
    EXPECT_EQ(StatsData::FindAchievement("luca_Original_any0"), nullptr);
    EXPECT_TRUE(StatsData::AchievementsForStat("lus_Pinball").empty()) << "nothing watches the unlock stat";
}

TEST_F(GameLevelDefinitionTest, FreshProfileOpensOnlyOriginalAndUnlockStatsHoldForGood) {
    for (const auto& def : GameLevelDefinition::LevelOrder())
        EXPECT_EQ(def.IsUnlocked(), def.Id == GameLevelId::Original) << ToString(def.Id);
    // The stored unlock stat opens Dark by itself, with no obstacle count behind it. The 3 passed
    // on MiniGolf count towards Dark and not towards MiniGolf itself, which stays closed until
    // EightBit reaches 10.
    StatsData::Set("lus_Dark", 1);
    StatsData::Set("lvl_MiniGolf_obsd", 3);
    EXPECT_TRUE(Level(GameLevelId::Dark).IsUnlocked());
    EXPECT_FALSE(Level(GameLevelId::MiniGolf).IsUnlocked());
    StatsData::Set("lvl_EightBit_obsd", 10);
    EXPECT_TRUE(Level(GameLevelId::MiniGolf).IsUnlocked());
}

TEST_F(GameLevelDefinitionTest, UnlockConditionsAnyBeforeAll) {
    GameLevelDefinition def;
    def.Id = GameLevelId::Dark;
    EXPECT_TRUE(def.IsUnlocked()) << "no conditions at all";
    def.UnlockStatsAll = {{"a", 1}, {"b", 1}};
    StatsData::Set("a", 1);
    EXPECT_FALSE(def.IsUnlocked());
    StatsData::Set("b", 1);
    EXPECT_TRUE(def.IsUnlocked());
    // The stats a and b are both met here, but c was not set, and the any-list is decided first.
    def.UnlockStatsAny = {{"c", 1}};
    EXPECT_FALSE(def.IsUnlocked()) << "an unmet any-list overrides a met all-list";
}

TEST_F(GameLevelDefinitionTest, RoundOnOriginalUnlocksPinballAtTheGameOverThatReachesTen) {
    GameState* round = NewRound();
    round->SetPoints(300);
    round->SetObstaclesPassed(6);
    LevelProgress::RecordSinglePlayerGameOver(Level(GameLevelId::Original), *round);
    EXPECT_EQ(StatsData::Get("lvl_Original_obsd"), 6);
    EXPECT_TRUE(round->UnlockedItems.empty());
    EXPECT_FALSE(Level(GameLevelId::Pinball).IsUnlocked());

    // The continue: one life spent, the round resumes keeping its counts.
    StatsData::Set(StatIds::NumOfLives, 1);
    StatsData::Increment(StatIds::NumOfLives, -1);
    round->LivesUsed += 1;
    // The counts go on from the first part of the round: 6 + 4 = 10, just enough to unlock.
    round->SetObstaclesPassed(round->ObstaclesPassed() + 4);
    round->SetPoints(520);
    LevelProgress::RecordSinglePlayerGameOver(Level(GameLevelId::Original), *round);

    // The stat keeps the best count, not a sum: 6 and then 10 give 10 and not 16. The points
    // likewise go from 300 to 520.
    EXPECT_EQ(StatsData::Get("lvl_Original_obsd"), 10);
    EXPECT_EQ(StatsData::Get("lvl_Original_hs"), 520);
    EXPECT_EQ(StatsData::Get("lus_Pinball"), 1);
    EXPECT_EQ(StatsData::Get("lvl_Original_10obs"), 1);
    EXPECT_EQ(StatsData::Get("lvl_Original_10obsx"), 0) << "a life was spent";
    ASSERT_EQ(round->UnlockedItems.size(), 1u);
    EXPECT_EQ(round->UnlockedItems[0], (GameUnlockItem{GameUnlockItemType::Level, "Pinball"}));
    EXPECT_TRUE(Level(GameLevelId::Pinball).IsUnlocked());
    EXPECT_FALSE(Level(GameLevelId::EightBit).IsUnlocked());
    EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), 0);
}

TEST_F(GameLevelDefinitionTest, MilestoneHandlerParsesIgnoringCaseAndReportsOnce) {
    GameState* round = NewRound();
    GameLevelDefinition::LevelOrder();
    // The id has a lower-case level name, yet the stat is written under the catalogue's spelling,
    // lus_Pinball.
    StatsData::OnAchievmentMilestoneReached.Invoke("luca_pinball_any0", 1.0, Milestone::HundredPercent);
    EXPECT_EQ(StatsData::Get("lus_Pinball"), 1);
    StatsData::OnAchievmentMilestoneReached.Invoke("luca_Pinball_any0", 1.0, Milestone::HundredPercent);
    ASSERT_EQ(round->UnlockedItems.size(), 1u) << "a level unlocked before is not reported again";
    EXPECT_EQ(round->UnlockedItems[0].Id, "Pinball");

    // Only the first entry names a real level in the accepted form; the rest fail on the level
    // name, on its absence or on the prefix, whose case does matter.
    for (const char* ignored : {"luca_Dark_any0@0.5", "luca_Nowhere_any0", "luca_", "luca", "other_Dark_any0",
                                "LUCA_Dark_any0", "luca_None_any0"}) {
        const std::string id(ignored);
        // The suffix is this test's own marker for a progress of 0.5 and is cut off before the
        // call. The id is then a valid one for Dark, so it shows that a HundredPercent milestone
        // is ignored unless the progress is complete too.
        const double progress = id.ends_with("@0.5") ? 0.5 : 1.0;
        StatsData::OnAchievmentMilestoneReached.Invoke(id.substr(0, id.find('@')), progress,
                                                       Milestone::HundredPercent);
    }
    EXPECT_EQ(round->UnlockedItems.size(), 1u);
    EXPECT_EQ(StatsData::Get("lus_Dark"), 0);
}

TEST_F(GameLevelDefinitionTest, UnlockWithoutARoundIsStoredButNotShown) {
    GameLevelDefinition::LevelOrder();
    GameState* round = NewRound();
    // Destroyed at once and not at the end of the frame, so that RoundState has to be null on the
    // next line already.
    Engine::GameObject::DestroyImmediate(round->gameObject());
    EXPECT_EQ(GameLevelDefinition::RoundState(), nullptr);
    // Twelve passes the threshold without landing on ten, and the unlock is stored though there is
    // no round to report it to.
    StatsData::Set("lvl_MiniGolf_obsd", 12);
    EXPECT_EQ(StatsData::Get("lus_Dark"), 1);
}

} // namespace
