// Watching a kept round from the menu: it plays in the game scene to its recorded end at 4x with the
// recorded numbers, holds there, and leaving returns to the menu with the player's stats, tables, store and
// chosen level as they were before the watch.
#include "replay/ReplayWatch.h"
#include "SceneRegistry.h"
#include "core/GameRun.h"
#include "engine/core/Runtime.h"
#include "engine/core/System.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/scene/SceneManager.h"
#include "game/StatIds.h"
#include "localization/Localization.h"
#include "persistence/PlayerPrefIds.h"
#include "persistence/StatsData.h"
#include "replay/ReplayRun.h"
#include "replay/ReplayStore.h"
#include "replay/RoundReplay.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

using namespace Plonkett;
using Corvane::Persistence::StatsData;
using Replay::ReplayWatch;

namespace {

/// Calls back at the end of every frame, held frames too.
class FrameDriver : public Engine::System {
public:
    explicit FrameDriver(std::function<void()> each) : mEach(std::move(each)) {}
    void EndFrame() override { mEach(); }

private:
    std::function<void()> mEach;
};

// Runs one game and then clears the process-wide services, stats models and localization. The
// second run of the test therefore starts without cached stats and has to get them from the stored
// preferences. The options are taken by value, so forcing headless does not change the caller's
// copy.
int RunGame(Engine::AppOptions app, Engine::RunHooks hooks) {
    Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
    Scenes::RegisterAll();
    app.headless = true;
    const int code = Engine::RunApp(app, hooks);
    Engine::Services::Reset();
    StatsData::ForgetModels();
    Halverd::Localization::Localization::ResetState();
    return code;
}

// What a watch could disturb, gathered in one value so that a single comparison covers it.
struct Profile {
    int lives = 0, nextExtraLife = 0, panelsOpened = 0;
    std::vector<int32_t> table;
    std::string stored, level;
    /// The kept replays' bytes: a watch records nothing.
    std::optional<std::string> last, best;
    // The defaulted comparison takes in every member, so a field added here is checked without
    // further code.
    bool operator==(const Profile&) const = default;
};

// Fills the members by position, so the order here must follow the declaration. Swapping two of
// the integers would still compile and only mix up the values.
Profile Now() {
    return {StatsData::Get(Game::StatIds::NumOfLives),
            StatsData::Get(Game::StatIds::NextExtraLifeObstacle),
            StatsData::Get(Game::StatIds::GameCompleteCount),
            StatsData::GetHighScores("Original"),
            Engine::PlayerPrefs::GetString("stats_default"),
            Engine::PlayerPrefs::GetString(PlayerPrefIds::CurrentLevelId),
            Engine::Platform::ReadWholeFile(Replay::ReplayStore::PathOf("Original", false)),
            Engine::Platform::ReadWholeFile(Replay::ReplayStore::PathOf("Original", true))};
}

} // namespace

TEST(ReplayWatch, AKeptRoundPlaysToItsEndAndLeavingRestoresEverything) {
    // Outlives both runs, which is how the round recorded by the first reaches the second.
    Testing::TempPrefs prefs;
    {
        Engine::AppOptions app;
        app.seconds = 40.0;
        app.seed = 21;
        app.seedGiven = true;
        Core::GameRunOptions game;
        game.level = "Original";
        game.bot = true;
        ASSERT_EQ(RunGame(app, Core::GameRun::Hooks(game)), 0);
    }
    // False selects the last round rather than the best one, here and in the watch below, so the
    // tape compared is the one being played.
    const std::optional<Replay::Tape> tape = Replay::ReplayStore::Load("Original", false);
    ASSERT_TRUE(tape.has_value());
    // The player chose another level since.
    Engine::PlayerPrefs::SetString(PlayerPrefIds::CurrentLevelId, "Pinball");

    // These are captured by reference in the hooks, so they are declared outside them and read
    // after the run has returned.
    Profile before, after;
    int frame = 0, endedAt = -1;
    bool matched = false, menuBack = false;
    std::string watchError;
    Engine::AppOptions app;
    app.scene = "MainMenu";
    // An upper limit: a replay that does not end lets the run finish here, with endedAt still -1
    // for the assertion below.
    app.frames = 20000;
    Engine::RunHooks hooks;
    hooks.started = [&] {
        // Taken before the watch starts, so it is the state that leaving has to bring back.
        before = Now();
        Engine::Runtime::current()->AddSystem(std::make_unique<FrameDriver>([&] {
            ++frame;
            // The menu gets some frames to itself before the watch is started from it.
            if (frame == 30) {
                watchError = ReplayWatch::WatchKept("Original", false);
                ReplayWatch::SetSpeed(4);
            }
            // The -1 makes this happen once. The match is read at this moment, while the replay is
            // held and before Leave ends it.
            if (endedAt < 0 && ReplayWatch::Ended()) {
                endedAt = frame;
                matched = Replay::ReplayRun::Matches(*tape);
            }
            // Held at its end for a while, then the viewer leaves.
            if (endedAt > 0 && frame == endedAt + 50) ReplayWatch::Leave();
            // If the end comes at frame 900, Leave is called at 950 and this is tested from 951
            // on, until the watch is over. The flag keeps a later frame from taking the snapshot
            // again.
            if (endedAt > 0 && frame > endedAt + 50 && !ReplayWatch::Watching() && !menuBack) {
                menuBack = true;
                after = Now();
                Engine::Runtime::current()->RequestQuit();
            }
        }));
    };
    ASSERT_EQ(RunGame(app, hooks), 0);
    EXPECT_EQ(watchError, "");
    ASSERT_GT(endedAt, 0) << "the replay never reached its end";
    EXPECT_TRUE(matched) << "the watched round is the recorded one";
    EXPECT_TRUE(menuBack);
    EXPECT_EQ(after, before) << "stats, table, store, kept replays and chosen level as before the watch";
    EXPECT_TRUE(before.last.has_value());
    EXPECT_EQ(before.level, "Pinball");
    // The watch keeps its stats under a model name of its own, and no stored entry of that model
    // may be left behind.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(std::string("stats_") + ReplayWatch::STATS_MODEL));
}
