// The application state: the lives catch-up table (also for hostile remote values), the time to the
// next life, the once-a-second clock, starting lives of a new profile, the game mode event, duplicates,
// and the three application objects surviving a scene change.
#include "persistence/AppLogic.h"
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/scene/SceneManager.h"
#include "game/StatIds.h"
#include "game/persistence/StatsFixture.h"
#include "persistence/AppServices.h"
#include "persistence/Base64.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Settings.h"
#include <limits>

using Plonkett::AppLogic;
using Plonkett::Game::GameMode;
using Plonkett::Game::StatIds;

namespace {

// Timestamps are stored as 32-bit stats, so this value and the offsets added to it must stay below
// 2,147,483,647; even 720 hours later it is 1,802,592,000.
constexpr int64_t NOW = 1'800'000'000;
constexpr int32_t INT_MAX32 = std::numeric_limits<int32_t>::max();

// Two clocks run apart here: Step moves frame time, which drives the once-a-second check, while
// the Unix time stands still until a test changes now.
class AppLogicTest : public Testing::StatsTest {
protected:
    AppLogicTest() {
        AppLogic::SetUnixClock([this] { return now; });
        Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
    }
    ~AppLogicTest() override {
        // The clock function reads a member of this fixture, so it must be taken out before the
        // fixture is gone.
        AppLogic::SetUnixClock(nullptr);
        Engine::Services::Reset();
    }
    AppLogic* MakeAppLogic() { return Engine::GameObject::Create("AppLogic")->AddComponent<AppLogic>(); }
    int64_t now = NOW;
};

// One row of the catch-up table: lives and clock before the call, the rules, and both stats after
// it.
struct CatchUp {
    const char* name;
    int32_t lives;
    int64_t ld; ///< stored "ld"; 0 = clock stopped
    AppLogic::LivesRules rules;
    int32_t livesAfter;
    int64_t ldAfter;
};

TEST_F(AppLogicTest, LivesCatchUpTable) {
    // The cap comes first, then the seconds one life takes: up to 5 lives, one for every 600 s.
    const AppLogic::LivesRules standard{5, 600};
    // Whole periods are credited and the rest stays on the clock: 1,250 s are two periods, so 2
    // lives become 4 and the clock moves 1,200 s on to NOW - 50. Reaching the cap stops the clock
    // at 0, however much time is left over. A stored 0 means stopped, not a time long past, so it
    // credits nothing and starts at NOW. A period of 0 or less fills up at once instead of being
    // divided by.
    const CatchUp cases[] = {
        {"full profile: nothing at all", 5, 0, standard, 5, 0},
        {"above the cap keeps an old clock", 7, NOW - 9000, standard, 7, NOW - 9000},
        {"a spent life starts the clock now", 4, 0, standard, 4, NOW},
        {"half a period", 4, NOW - 300, standard, 4, NOW - 300},
        {"one period exactly", 4, NOW - 600, standard, 5, 0},
        {"1,250 s with 2 lives", 2, NOW - 1250, standard, 4, NOW - 50},
        {"10 h with 4 lives", 4, NOW - 36000, standard, 5, 0},
        {"a clock in the future is held to now", 2, NOW + 100, standard, 2, NOW},
        {"720 hours ahead with no lives", 0, NOW + 720 * 3600, standard, 0, NOW},
        {"period 0 fills to the cap", 2, 0, {5, 0}, 5, 0},
        {"negative period fills to the cap", 1, NOW - 10, {5, -600}, 5, 0},
        {"negative period, clock far ahead", 1, NOW + 1000, {5, -600}, 5, 0},
        {"huge cap credits only elapsed periods", 2, NOW - 36000, {INT_MAX32, 1}, 36002, NOW},
        {"huge cap, period 0", 2, NOW - 1, {INT_MAX32, 0}, INT_MAX32, 0},
        {"huge period", 2, NOW - 36000, {5, INT_MAX32}, 2, NOW - 36000},
        {"cap of 0", 3, 0, {0, 600}, 3, 0},
        {"negative cap", 0, 0, {-5, 600}, 0, 0},
    };
    for (const CatchUp& c : cases) {
        // A new model for every row, so no lives or clock carry over from the one before.
        StatsData::StatsModel model("t");
        model.Set(StatIds::NumOfLives, c.lives);
        model.Set(StatIds::LastLifeRewardTimestamp, static_cast<int32_t>(c.ld));
        AppLogic::CatchUpLives(model, NOW, c.rules);
        EXPECT_EQ(model.Get(StatIds::NumOfLives), c.livesAfter) << c.name;
        EXPECT_EQ(model.Get(StatIds::LastLifeRewardTimestamp), c.ldAfter) << c.name;
    }
}

TEST_F(AppLogicTest, CatchUpBelowTheCapWritesBothStatsEveryTime) {
    StatsData::StatsModel model("t");
    model.Set(StatIds::NumOfLives, 3);
    std::vector<std::string> written;
    // Added after the lives are set, so only the writes of CatchUpLives are recorded. The ids are
    // copied into strings because a string_view does not own its text.
    model.OnStatChange.Add([&](std::string_view id, int32_t) { written.emplace_back(id); });
    AppLogic::CatchUpLives(model, NOW, {5, 600});
    // One second later no period has passed and both values stay as they were, yet both are
    // written and reported again, lives first.
    AppLogic::CatchUpLives(model, NOW + 1, {5, 600});
    EXPECT_EQ(written, (std::vector<std::string>{"nol", "ld", "nol", "ld"}));
}

TEST_F(AppLogicTest, SecondsUntilTheNextLife) {
    struct Case {
        int32_t lives;
        int64_t ld;
        AppLogic::LivesRules rules;
        int32_t expected;
    };
    // The result is -1 when no life is on its way, at or above the cap or with a stopped clock.
    // Otherwise it is the period less the elapsed time, 600 - 100 = 500, held at 0 when overdue. A
    // clock in the future counts as no time elapsed, which gives the full 600.
    const Case cases[] = {{5, NOW - 10, {5, 600}, -1},
                          {6, NOW, {5, 600}, -1},
                          {3, 0, {5, 600}, -1},
                          {3, NOW - 100, {5, 600}, 500},
                          {3, NOW - 5000, {5, 600}, 0},
                          {3, NOW - 5, {5, 0}, 0},
                          {3, NOW, {5, INT_MAX32}, INT_MAX32},
                          {0, NOW + 720 * 3600, {5, 600}, 600}};
    for (const Case& c : cases) {
        StatsData::StatsModel model("t");
        model.Set(StatIds::NumOfLives, c.lives);
        model.Set(StatIds::LastLifeRewardTimestamp, static_cast<int32_t>(c.ld));
        EXPECT_EQ(AppLogic::SecsUntilNextExtraLife(model, NOW, c.rules), c.expected)
            << c.lives << " lives, ld " << c.ld;
    }
}

TEST_F(AppLogicTest, NewProfileStartsWithFiveLivesAndASpentLifeReturnsAfterTenMinutes) {
    Engine::LogCapture log;
    AppLogic* app = MakeAppLogic();
    EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), 5);
    EXPECT_EQ(app->SecsUntilNextExtraLife(), -1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Debug, "Load model"), 0);

    StatsData::Increment(StatIds::NumOfLives, -1);
    // 50 frames are 0.83 s, short of the first check; the 15 that follow bring it to 1.08 s, just
    // past it.
    Step(50);
    EXPECT_EQ(StatsData::Get(StatIds::LastLifeRewardTimestamp), 0) << "no catch-up before a second";
    Step(15);
    EXPECT_EQ(StatsData::Get(StatIds::LastLifeRewardTimestamp), NOW);
    EXPECT_EQ(app->SecsUntilNextExtraLife(), 600);
    // One second short of the period, so the check within the next 60 frames must not credit the
    // life yet; one more second below completes the 600.
    now += 599;
    Step(60);
    EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), 4);
    now += 1;
    Step(60);
    EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), 5);
    EXPECT_EQ(StatsData::Get(StatIds::LastLifeRewardTimestamp), 0);
}

TEST_F(AppLogicTest, ClockRunsOnlyWhileEnabledAndLoadedProfilesAreLogged) {
    StatsData::Set(StatIds::NumOfLives, 2);
    StatsData::Set(StatIds::LastLifeRewardTimestamp, static_cast<int32_t>(NOW - 1250));
    // Saved before the restart, so that the new AppLogic finds a stored profile rather than
    // starting a new one with five lives.
    StatsData::SaveCurrent();
    Restart();
    Engine::LogCapture log;
    AppLogic* app = MakeAppLogic();
    EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), 2) << "a loaded profile keeps its lives";
    EXPECT_EQ(log.Count(Engine::LogLevel::Debug, "Load model"), 1);
    // Two seconds of frames pass while it is disabled. The 1,250 s already on the clock would give
    // two lives at the first check, so unchanged lives show that no check ran.
    app->SetEnabled(false);
    Step(120);
    EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), 2);
    app->SetEnabled(true);
    Step(65);
    EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), 4);
    EXPECT_EQ(StatsData::Get(StatIds::LastLifeRewardTimestamp), NOW - 50);
}

// Stored lives outside the range are held to it (not read as 0), and a clock from the future is held to
// now: the next life is one period away, not 720 hours.
TEST_F(AppLogicTest, StoredLivesAreHeldToTheirRangeAndAFutureClockToNow) {
    struct Case {
        // Kept as text because some of the values do not fit an int32_t and have to reach the
        // loader as written.
        const char* nol;
        int32_t lives;
    };
    // 4294967296 is 2 to the power of 32, whose low 32 bits are all 0: merely cutting it to 32
    // bits would turn a huge count into no lives.
    for (const Case& c :
         {Case{"-3", 0}, Case{"4294967296", AppLogic::MAX_HELD_LIVES}, Case{"1e10", AppLogic::MAX_HELD_LIVES},
          Case{"1000", AppLogic::MAX_HELD_LIVES}, Case{"999", 999}}) {
        const std::string json = std::string(R"({"Id":"default","Values":{"nol":)") + c.nol + R"(,"ld":)" +
                                 std::to_string(NOW + 720 * 3600) + "}}";
        // Written straight into the preferences in their stored form, JSON in Base64, so the
        // values pass through loading and not through a typed setter. It has to come before
        // Restart.
        Engine::PlayerPrefs::SetString("stats_default", Corvane::Persistence::Base64::Encode(json));
        Restart();
        AppLogic* app = MakeAppLogic();
        EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), c.lives) << c.nol;
        // Only the row held to 0 lives is below the cap of five and waits for a life. The Unix
        // time does not move here, so the wait is still the full 600 s after the catch-up.
        const int32_t nextLife = c.lives < 5 ? 600 : -1;
        EXPECT_EQ(app->SecsUntilNextExtraLife(), nextLife) << c.nol;
        Step(65);
        EXPECT_EQ(app->SecsUntilNextExtraLife(), nextLife) << c.nol << ", after a catch-up";
        // Removed at once, as no frame runs before the next round of the loop; a leftover instance
        // would make the next AppLogic a duplicate that removes itself.
        Engine::GameObject::DestroyImmediate(app->gameObject());
    }
}

TEST_F(AppLogicTest, GameModeEventOnEveryAssignmentAndTheSaveRecord) {
    AppLogic* app = MakeAppLogic();
    EXPECT_EQ(app->CurrentGameMode(), GameMode::SinglePlayer);
    std::vector<GameMode> raised;
    app->GameModeChanged.Add([&](GameMode m) { raised.push_back(m); });
    app->SetCurrentGameMode(GameMode::LeftVsRight);
    // The same mode again on purpose: the event follows each assignment, not only a change of
    // value.
    app->SetCurrentGameMode(GameMode::LeftVsRight);
    EXPECT_EQ(raised, (std::vector<GameMode>{GameMode::LeftVsRight, GameMode::LeftVsRight}));
    EXPECT_EQ(app->Persistent().Key(), "gamedata");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("gamedata")) << "creating the record writes nothing";
}

TEST_F(AppLogicTest, SecondInstanceLogsAndRemovesItself) {
    Engine::LogCapture log;
    AppLogic* first = MakeAppLogic();
    AppLogic* second = MakeAppLogic();
    EXPECT_EQ(AppLogic::Instance(), first);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "AppLogic instance already exists"), 1);
    // The duplicate is destroyed during the next step. The Ref then tests false, where the raw
    // pointer would be left dangling.
    Engine::Ref<AppLogic> secondRef(second);
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AppLogic::Instance(), first);
}

TEST_F(AppLogicTest, ApplicationObjectsAreCreatedOnceAndSurviveSceneChanges) {
    // An empty scene brings no objects of its own, so whatever is found after loading it has
    // survived from before.
    Engine::SceneManager::RegisterScene("Empty", [](Engine::Scene&) {});
    Plonkett::AppServices::EnsureCreated();
    // The second call must leave the first set alone; a duplicate would log an error and remove
    // itself.
    Plonkett::AppServices::EnsureCreated();
    Step();
    AppLogic* app = AppLogic::Instance();
    auto* rc = Plonkett::Config::RemoteConfig::Instance();
    auto* settings = Plonkett::Core::Settings::Instance();
    ASSERT_TRUE(app && rc && settings);
    app->SetCurrentGameMode(GameMode::LeftVsRight);
    Engine::SceneManager::LoadScene("Empty");
    Step(2);
    // Loaded twice to cover both leaving the first scene and loading the same one again.
    Engine::SceneManager::LoadScene("Empty");
    Step(2);
    EXPECT_EQ(AppLogic::Instance(), app);
    EXPECT_EQ(Plonkett::Config::RemoteConfig::Instance(), rc);
    EXPECT_EQ(Plonkett::Core::Settings::Instance(), settings);
    EXPECT_EQ(AppLogic::Instance()->CurrentGameMode(), GameMode::LeftVsRight);
    // A plain write of 10 to one stat makes the other read 1, which needs a listener that is in
    // place by now.
    StatsData::Set("lvl_Original_obsd", 10);
    EXPECT_EQ(StatsData::Get("lus_Pinball"), 1) << "the unlock achievements exist once the application does";
}

} // namespace
