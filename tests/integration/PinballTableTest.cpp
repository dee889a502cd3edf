// The pinball table's fixtures through a minute of bot play: both flippers and the target set stand on
// the table, outside every obstacle, while the obstacles come and go around them.
#include "HeadlessGameRun.h"
#include "core/GameRun.h"
#include "engine/scene/GameObject.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/level/pinball/PinballFlipper.h"
#include "game/level/pinball/PinballTargetSet.h"
#include "game/obstacles/GameObstacleAbstract.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Plonkett;

// Lets the bot play the Pinball level and, from the callback that receives the run's statistics,
// searches the live level for its fixtures. The search includes inactive children, yet only active
// fixtures are counted, so a flipper that exists but is switched off lowers the count and fails
// the test. The counters live outside the callback and are checked once the run has returned. If
// no level was found they stay at zero, and the expected counts of two and one fail.
TEST(PinballTable, TheFlippersAndTheTargetSetStandOnTheTableWhileObstaclesComeAndGo) {
    nlohmann::json summary;
    int flippers = 0, targetSets = 0, insideObstacles = 0;
    Testing::RunBotRound("Pinball", 60.0, 3, [&](const Engine::RunStats& stats) {
        summary = nlohmann::json::parse(Core::GameRun::SummaryJson(stats));
        Game::GameLogic* logic = Game::GameLogic::Instance();
        Engine::GameObject* level =
            logic && logic->CurrentLevelData() ? logic->CurrentLevelData()->gameObject() : nullptr;
        if (!level) return;
        auto countIn = [&](Engine::Component* fixture) {
            // The ancestor search includes inactive parents, so a fixture parked under a
            // switched-off obstacle is still reported.
            if (fixture->GetComponentInParent<Game::Obstacles::GameObstacleAbstract>(true)) ++insideObstacles;
            return fixture->gameObject()->activeInHierarchy() ? 1 : 0;
        };
        for (auto* f : level->GetComponentsInChildren<Game::Level::Pinball::PinballFlipper>(true))
            flippers += countIn(f);
        for (auto* t : level->GetComponentsInChildren<Game::Level::Pinball::PinballTargetSet>(true))
            targetSets += countIn(t);
    });
    EXPECT_GE(summary["obstacles_faced"].get<int>(), 2) << "obstacles came and went meanwhile";
    EXPECT_EQ(flippers, 2);
    EXPECT_EQ(targetSets, 1);
    EXPECT_EQ(insideObstacles, 0) << "fixtures of the table, not pieces of an obstacle";
}
