// Five minutes of bot play on each level through the real scenes: the level's own scene is loaded, it
// scores, the bot gets past its obstacles and no puck leaves the field other than through an end zone.
#include "HeadlessGameRun.h"
#include "core/GameRun.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Plonkett;

namespace {

struct LevelCase {
    const char* level;
    const char* scene;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.level;
}

class LevelRounds : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelRounds, FiveMinutesOfBotPlayScoreAndPassObstaclesWithoutEscapes) {
    nlohmann::json summary;
    std::string loaded;
    Testing::RunBotRound(GetParam().level, 300.0, 4, [&](const Engine::RunStats& stats) {
        summary = nlohmann::json::parse(Core::GameRun::SummaryJson(stats));
        Game::GameLogic* logic = Game::GameLogic::Instance();
        if (logic && logic->CurrentLevelData()) loaded = logic->CurrentLevelData()->gameObject()->name();
    });
    EXPECT_EQ(loaded, GetParam().scene);
    EXPECT_GT(summary["points"].get<int>(), 0);
    EXPECT_GE(summary["obstacles_passed"].get<int>(), 3);
    EXPECT_EQ(summary["escapes"].get<int>(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelRounds,
                         ::testing::Values(LevelCase{"Original", "LevelOriginal"},
                                           LevelCase{"Pinball", "LevelPinball"},
                                           LevelCase{"EightBit", "Level8Bit"},
                                           LevelCase{"MiniGolf", "LevelMiniGolf"},
                                           LevelCase{"Dark", "LevelDark"}),
                         [](const auto& info) { return std::string(info.param.level); });

} // namespace
