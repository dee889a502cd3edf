// Every catalogued obstacle played for ten minutes by the bot in the gallery's bare field: no puck is
// lost to a mechanism (none leaves the field, none is held still for long) and the game goes on.
#include "ObstacleGalleryScene.h"
#include "SceneRegistry.h"
#include "core/GameRun.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "persistence/StatsData.h"
#include "prefabs/ObstacleCatalogue.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Plonkett;

namespace {

class ObstacleGallery : public ::testing::TestWithParam<std::string> {};

TEST_P(ObstacleGallery, TenMinutesOfBotPlayLoseNoPuckToTheObstacle) {
    Testing::TempPrefs prefs;
    Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
    ASSERT_FALSE(Scenes::ChooseGalleryObstacle(GetParam()).has_value());
    Scenes::RegisterAll();
    Engine::AppOptions app;
    app.headless = true;
    app.seconds = 600.0;
    app.seed = 7;
    app.seedGiven = true;
    app.scene = "ObstacleGallery";
    Core::GameRunOptions game;
    game.bot = true;
    Engine::RunHooks hooks = Core::GameRun::Hooks(game);
    nlohmann::json summary;
    hooks.finished = [&summary](const Engine::RunStats& stats) {
        summary = nlohmann::json::parse(Core::GameRun::SummaryJson(stats));
    };
    EXPECT_EQ(Engine::RunApp(app, hooks), 0);
    Engine::Services::Reset();
    Corvane::Persistence::StatsData::ForgetModels();
    EXPECT_EQ(summary["escapes"].get<int>(), 0);
    EXPECT_LT(summary["longest_still_s"].get<double>(), 3.0);
    EXPECT_GT(summary["paddle_hits"].get<int>(), 0);
    EXPECT_GT(summary["obstacles_faced"].get<int>(), 5) << "it kept coming back";
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const Scenes::CatalogueObstacle& o : Scenes::ObstacleCatalogue())
        names.emplace_back(o.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ObstacleGallery, ::testing::ValuesIn(Names()),
                         [](const auto& info) { return info.param; });

} // namespace
