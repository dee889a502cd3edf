// Whole runs of the game from its boot, as `plonkett` starts them without --scene: a plain start ends
// on the menu's level select; asking for the bot goes on into a round and plays it.
#include "HeadlessGameRun.h"
#include "core/GameRun.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Plonkett;

namespace {

nlohmann::json RunFromBoot(double seconds, const Core::GameRunOptions& game) {
    Engine::AppOptions app;
    app.seconds = seconds;
    app.seed = 4;
    app.seedGiven = true;
    nlohmann::json summary;
    Testing::RunHeadlessGame(app, game, [&summary](const Engine::RunStats& stats) {
        summary = nlohmann::json::parse(Core::GameRun::SummaryJson(stats));
    });
    return summary;
}

} // namespace

TEST(BootRun, APlainStartShowsLevelSelectWithinFiveSeconds) {
    const nlohmann::json summary = RunFromBoot(5.0, {});
    EXPECT_EQ(summary["screen"], "LevelSelect");
    EXPECT_EQ(summary["level"], "None");
}

TEST(BootRun, TheBotAsksForARoundAndTheBootGoesOnIntoIt) {
    Core::GameRunOptions game;
    game.bot = true;
    const nlohmann::json summary = RunFromBoot(20.0, game);
    EXPECT_TRUE(summary["screen"].is_null());
    EXPECT_EQ(summary["level"], "Original");
    EXPECT_GT(summary["paddle_hits"].get<int>(), 0);
}
