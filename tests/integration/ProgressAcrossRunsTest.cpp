// Progress survives the end of a run: a round's game over on Original is recorded, quitting delivers the
// loss of focus that saves the stats, and a second process (the real executable, printing the profile
// of the same data folder) sees the level's best score, obstacles passed and high-score table.
#include "CommandRun.h"
#include "engine/input/Application.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "game/GameLevelDefinition.h"
#include "game/GameState.h"
#include "game/LevelProgress.h"
#include "persistence/AppServices.h"
#include "persistence/StatsData.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

using Corvane::Persistence::StatsData;
using namespace Plonkett::Game;

namespace {

using Testing::RunCommand;

class ProgressAcrossRunsTest : public Testing::EngineTest {
protected:
    ProgressAcrossRunsTest() {
        Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
    }
    ~ProgressAcrossRunsTest() override {
        Engine::Services::Reset();
        StatsData::ForgetModels();
    }
    Testing::TempPrefs prefs;
};

TEST_F(ProgressAcrossRunsTest, QuittingSavesTheRoundsStatsForTheNextProcess) {
    Plonkett::AppServices::EnsureCreated();
    Step();
    auto* round = Engine::GameObject::Create("Round")->AddComponent<GameState>();
    round->SetPoints(640);
    round->SetObstaclesPassed(11);
    const GameLevelDefinition& original = *GameLevelDefinition::Find(GameLevelId::Original);
    LevelProgress::RecordSinglePlayerGameOver(original, *round);
    StatsData::AddScore(ToString(GameLevelId::Original), round->Points());
    Step();
    ASSERT_EQ(Engine::PlayerPrefs::PeekString(prefs.prefsPath(), "stats_default"), std::nullopt)
        << "nothing is saved before the loss of focus";

    Engine::Application::Quit();
    EXPECT_TRUE(runtime.quitRequested());
    Engine::PlayerPrefs::Close();

    const auto [out, status] = RunCommand(std::string(PLONKETT_EXE) + " --print-profile --data-dir '" +
                                          prefs.dir.path().string() + "'");
    ASSERT_EQ(status, 0) << out;
    const auto profile = nlohmann::json::parse(out);
    EXPECT_EQ(profile["Values"]["lvl_Original_hs"], 640);
    EXPECT_EQ(profile["Values"]["lvl_Original_obsd"], 11);
    EXPECT_EQ(profile["Values"]["lus_Pinball"], 1);
    EXPECT_EQ(profile["Values"]["nol"], 5);
    EXPECT_EQ(profile["HighScoreTables"]["Original"], nlohmann::json::parse("[640]"));
}

} // namespace
