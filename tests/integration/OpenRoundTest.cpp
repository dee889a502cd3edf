// A single-player round that ends with the game's process still counts: its numbers are kept under their
// own key while it is played and reach the disk at the loss of focus that closing the window delivers;
// the next start enters them in the level's stats and high-score table as a game over would. A round
// left through the menu counts as before, and a kept round is counted once.
#include "game/OpenRound.h"
#include "engine/scene/Scene.h"
#include "game/GameState.h"
#include "game/StatIds.h"
#include "support/CommittedPrefs.h"
#include "support/RoundFixture.h"

using namespace Plonkett::Game;
using Corvane::Persistence::StatsData;

namespace {

class OpenRoundTest : public Testing::RoundTest {
protected:
    OpenRoundTest() { OpenRound::ResetState(); }
    ~OpenRoundTest() override { OpenRound::ResetState(); }
    std::optional<std::string> OnDisk() const {
        return Testing::CommittedPrefs(prefs.prefsPath()).Get(OpenRound::PREFS_KEY);
    }
    /// What the next start finds: the scenes are gone, and the round is settled as a new run would.
    void NextStart() {
        runtime.scenes().UnloadEverything();
        OpenRound::ResetState();
        OpenRound::SettleEarlierRun();
    }
};

TEST(OpenRoundText, ReadsWhatItWritesAndRefusesAnythingElse) {
    const OpenRound::Numbers n{"Pinball", 1234, 7, 1, true};
    OpenRound::Numbers back;
    ASSERT_TRUE(OpenRound::Read(OpenRound::Write(n), back));
    EXPECT_EQ(back, n);
    for (const char* bad : {"", "Pinball|12|3|0", "Pinball|x|3|0|1", "|12|3|0|1", "Pinball|12|3|0|1|9"})
        EXPECT_FALSE(OpenRound::Read(bad, back)) << bad;
}

TEST_F(OpenRoundTest, ARoundEndedByClosingTheWindowCountsAtTheNextStart) {
    StartRound(GameMode::SinglePlayer);
    PlayByKeys();
    logic->GetGameState()->SetPoints(150);
    logic->GetGameState()->SetObstaclesPassed(3);
    Step(2);
    runtime.SendApplicationFocus(false); // the window closes: focus goes first
    Step();
    EXPECT_EQ(OnDisk(), std::optional<std::string>("Original|150|3|0|0"));
    NextStart();
    EXPECT_EQ(StatsData::GetHighScores("Original"), std::vector<int32_t>{150});
    EXPECT_EQ(StatsData::Get("lvl_Original_hs"), 150);
    EXPECT_EQ(StatsData::Get("lvl_Original_obsd"), 3);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(OpenRound::PREFS_KEY)) << "counted once";
    OpenRound::ResetState();
    OpenRound::SettleEarlierRun();
    EXPECT_EQ(StatsData::GetHighScores("Original").size(), 1u);
}

TEST_F(OpenRoundTest, ARoundClosedOnTheGameOverDialogEntersItsScoreOnce) {
    StartRound(GameMode::SinglePlayer);
    PlayByKeys();
    logic->GetGameState()->SetPoints(90);
    LoseLastPuck();
    ASSERT_TRUE(Until([&] { return InState("GameSummary"); }, 5.0f));
    Step(2);
    EXPECT_EQ(StatsData::Get("lvl_Original_hs"), 90) << "the game over wrote the stats";
    EXPECT_TRUE(StatsData::GetHighScores("Original").empty())
        << "but the table entry waits for the score panel";
    NextStart();
    EXPECT_EQ(StatsData::GetHighScores("Original"), std::vector<int32_t>{90});
}

TEST_F(OpenRoundTest, ARoundLeftThroughTheMenuOrAlreadyInTheTableIsNotCountedAgain) {
    StartRound(GameMode::SinglePlayer);
    PlayByKeys();
    Step(2);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(OpenRound::PREFS_KEY)) << "nothing to count yet";
    logic->GetGameState()->SetPoints(70);
    Step(2);
    ASSERT_TRUE(Engine::PlayerPrefs::HasKey(OpenRound::PREFS_KEY));
    Engine::SceneManager::LoadScene("MainMenu");
    Step(5);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(OpenRound::PREFS_KEY));
    NextStart();
    EXPECT_TRUE(StatsData::GetHighScores("Original").empty());
    EXPECT_EQ(StatsData::Get("lvl_Original_hs"), 0);
}

} // namespace
