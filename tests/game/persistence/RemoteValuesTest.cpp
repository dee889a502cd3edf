// Remote values of the lives economy applied by origin, against a real HTTP server on 127.0.0.1:
// remote values, cached values once the server is gone, defaults when nothing is known; a missing,
// unreadable or out-of-range value keeps its built-in value, and only a faultless answer is cached.
#include "engine/base/Log.h"
#include "engine/platform/HttpRemoteConfig.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "game/StatIds.h"
#include "game/persistence/StatsFixture.h"
#include "persistence/AppLogic.h"
#include "persistence/RemoteConfig.h"
#include "support/LoopbackConfigServer.h"
#include <filesystem>

using Plonkett::AppLogic;
using Plonkett::Config::RemoteConfig;

namespace {

// Each test sets the JSON body the loopback server answers with, installs a configuration service
// in the global Engine::Services, creates a RemoteConfig component and lets the fetch arrive; then
// it reads the component's fields, the captured log and the cache file. A start without network is
// the same path after server.Stop(). RemoteConfig allows one live instance, so a test destroys its
// component before creating the next, or the new one would remove itself. The last test swaps in a
// fake service and delivers answers by hand.
class RemoteValuesTest : public Testing::StatsTest {
protected:
    RemoteValuesTest() { Engine::Platform::PlatformSystem::Attach(); }
    // The body runs before the members are destroyed, so the services are reset while the server
    // and the log capture still exist.
    ~RemoteValuesTest() override { Engine::Services::Reset(); }

    /// Makes the remote-configuration service an HTTP one aimed at the loopback server.
    void UseHttpService() {
        Engine::HttpRemoteConfigOptions o;
        o.address = server.url();
        // Services made later in the same test get the same cache path, which is how an answer
        // outlives the service that fetched it.
        o.cachePath = prefs.dir.file(Engine::HttpRemoteConfig::CACHE_FILE_NAME);
        // Both limits lie well below the 20-second wait in the tests, so a fetch from a stopped
        // server fails by itself before the wait gives up.
        o.connectTimeoutMs = 2000;
        o.totalTimeoutMs = 5000;
        Engine::Services::SetRemoteConfig(std::make_unique<Engine::HttpRemoteConfig>(o));
    }
    /// A RemoteConfig on the HTTP service, after its fetch was delivered.
    RemoteConfig* FetchThroughHttp() {
        UseHttpService();
        auto* rc = Engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. The Step after the wait comes before the return, so callers can read
        // the fields at once.
        EXPECT_TRUE(Engine::Platform::MainThread::WaitForPending(std::chrono::seconds(20)));
        Step();
        return rc;
    }
    // Immediate destruction clears Instance() before the next component is created in the same
    // test.
    void DestroyRemoteConfig(RemoteConfig* rc) { Engine::GameObject::DestroyImmediate(rc->gameObject()); }
    /// Every field holds its built-in value.
    static void ExpectBuiltInValues(const RemoteConfig& rc) {
        EXPECT_EQ(rc.numAdsBeforeATTPopup, -1);
        EXPECT_TRUE(rc.showATTAfterAd);
        EXPECT_EQ(rc.RegenExtraLivesMax, 5);
        EXPECT_EQ(rc.RegenExtraLivesSeconds, 600);
        // The obstacle bounds are compared with the constants' own fallbacks, so changing those
        // constants leaves this check intact; the other values are pinned as literals.
        EXPECT_EQ(rc.ExtraLifeObstacleMin, RemoteConfig::EXTRA_LIFE_OBSTACLE_MIN.fallback);
        EXPECT_EQ(rc.ExtraLifeObstacleMax, RemoteConfig::EXTRA_LIFE_OBSTACLE_MAX.fallback);
        EXPECT_EQ(rc.ExtraLivesAdRewardAmount, 10);
        EXPECT_EQ(rc.ExtraLivesMaxTotal, 50);
    }

    Testing::LoopbackConfigServer server;
    // Counts add up over the whole test unless Clear() is called.
    Engine::LogCapture log;
};

TEST_F(RemoteValuesTest, RemoteThenCachedThenDefault) {
    // Values that differ from the built-in ones, such as 8 for 5 and 120 for 600, so a field that
    // was not applied shows up.
    server.body = R"({"numAdsBeforeATTPopup":3,"showATTAfterAd":false,"RegenExtraLivesMax":8,)"
                  R"("RegenExtraLivesSeconds":120,"ExtraLifeObstacleMin":5,"ExtraLifeObstacleMax":9,)"
                  R"("ExtraLivesAdRewardAmount":4,"ExtraLivesMaxTotal":20})";
    RemoteConfig* rc = FetchThroughHttp();
    EXPECT_EQ(RemoteConfig::Instance(), rc);
    EXPECT_EQ(
        log.Count(Engine::LogLevel::Debug, "New settings loaded this session; update values accordingly."),
        1);
    EXPECT_EQ(rc->numAdsBeforeATTPopup, 3);
    EXPECT_FALSE(rc->showATTAfterAd);
    EXPECT_EQ(rc->RegenExtraLivesMax, 8);
    EXPECT_EQ(rc->RegenExtraLivesSeconds, 120);
    EXPECT_EQ(rc->ExtraLifeObstacleMin, 5);
    EXPECT_EQ(rc->ExtraLifeObstacleMax, 9);
    EXPECT_EQ(rc->ExtraLivesAdRewardAmount, 4);
    EXPECT_EQ(rc->ExtraLivesMaxTotal, 20);
    // The lives rules follow the fetched RegenExtraLivesMax, not the built-in 5.
    EXPECT_EQ(AppLogic::LivesRules::Current().maxLives, 8);
    DestroyRemoteConfig(rc);

    server.Stop();
    // A new service holds nothing in memory from the first fetch, so the values below can only
    // come from the cache file.
    UseHttpService();
    rc = Engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    EXPECT_EQ(rc->RegenExtraLivesSeconds, 120) << "the cached values apply before the fetch ends";
    EXPECT_TRUE(Engine::Platform::MainThread::WaitForPending(std::chrono::seconds(20)));
    Step();
    // One message from the online start and one from the cached start. A third would mean the
    // failed fetch applied the cache again.
    EXPECT_EQ(log.Count(Engine::LogLevel::Debug, "New settings loaded"), 2)
        << "cached values are applied once";
    EXPECT_EQ(rc->RegenExtraLivesSeconds, 120);
    DestroyRemoteConfig(rc);

    // With the server stopped and the file gone, neither origin has values and the defaults
    // remain.
    std::filesystem::remove(prefs.dir.file(Engine::HttpRemoteConfig::CACHE_FILE_NAME));
    rc = FetchThroughHttp();
    EXPECT_EQ(log.Count(Engine::LogLevel::Debug, "No settings loaded this session; using default values."),
              1);
    ExpectBuiltInValues(*rc);
}

TEST_F(RemoteValuesTest, AnEmptyAnswerKeepsEveryDefaultAndIsNotCachedForTheNextOfflineStart) {
    server.body = "{}";
    RemoteConfig* rc = FetchThroughHttp();
    ExpectBuiltInValues(*rc);
    // A cached "{}" would count as a known answer at the next offline start.
    EXPECT_FALSE(std::filesystem::exists(prefs.dir.file(Engine::HttpRemoteConfig::CACHE_FILE_NAME)));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "none of the known keys"), 1);
    DestroyRemoteConfig(rc);

    // Two hours offline with no lives: the default period gives the default cap back, not nothing.
    server.Stop();
    rc = FetchThroughHttp();
    // A fixed clock makes the elapsed time exactly 7200 seconds. At 600 seconds a life that is 12
    // periods, more than the cap, so the count must stop at 5.
    AppLogic::SetUnixClock([] { return int64_t{1'800'000'000}; });
    Engine::GameObject::Create("AppLogic")->AddComponent<AppLogic>();
    StatsData::Set(Plonkett::Game::StatIds::NumOfLives, 0);
    StatsData::Set(Plonkett::Game::StatIds::LastLifeRewardTimestamp, 1'800'000'000 - 2 * 3600);
    Step(65);
    // The clock is static, so it is put back before the check and does not carry over into later
    // tests.
    AppLogic::SetUnixClock(nullptr);
    EXPECT_EQ(StatsData::Get(Plonkett::Game::StatIds::NumOfLives), 5);
}

// Each answer holds one bad value (or pair) next to a good one: the bad one keeps its built-in value, the
// good one applies, and the answer is not cached.
TEST_F(RemoteValuesTest, UnreadableOrOutOfRangeValuesKeepTheirDefaultsAndTheAnswerIsNotCached) {
    using Field = int32_t RemoteConfig::*;
    // RegenExtraLivesMax is the good value in most rows; where it is the bad one itself, the
    // reward amount takes that part.
    const Field max = &RemoteConfig::RegenExtraLivesMax, reward = &RemoteConfig::ExtraLivesAdRewardAmount;
    struct Case {
        const char* answer;
        // The warning's text after "Remote value ", with the value as the log prints it: 1e300
        // becomes 1e+300.
        std::string refused;
        Field good;
        int32_t goodValue;
    };
    // The rows cover numbers too large for int32_t, fractions, text, null, an array and whole
    // numbers outside a field's range. The last two concern a pair: a minimum above the maximum is
    // refused whether the maximum is built in or sent along, and when both are sent both fall
    // back, with one warning.
    const Case cases[] = {
        {R"("RegenExtraLivesMax":7,"RegenExtraLivesSeconds":1e300)", "RegenExtraLivesSeconds = 1e+300", max,
         7},
        {R"("RegenExtraLivesMax":7,"RegenExtraLivesSeconds":"99999999999")",
         "RegenExtraLivesSeconds = \"99999999999\"", max, 7},
        {R"("RegenExtraLivesMax":7,"RegenExtraLivesSeconds":99999999999)",
         "RegenExtraLivesSeconds = 99999999999", max, 7},
        {R"("RegenExtraLivesMax":7,"RegenExtraLivesSeconds":0)", "RegenExtraLivesSeconds = 0 is outside 60",
         max, 7},
        {R"("RegenExtraLivesMax":7,"RegenExtraLivesSeconds":-600)", "RegenExtraLivesSeconds = -600", max, 7},
        {R"("RegenExtraLivesMax":7,"RegenExtraLivesSeconds":"NaN")", "RegenExtraLivesSeconds = \"NaN\"", max,
         7},
        {R"("RegenExtraLivesMax":7,"RegenExtraLivesSeconds":12.5)", "RegenExtraLivesSeconds = 12.5", max, 7},
        {R"("RegenExtraLivesMax":7,"RegenExtraLivesSeconds":null)", "RegenExtraLivesSeconds = null", max, 7},
        {R"("ExtraLivesAdRewardAmount":4,"RegenExtraLivesMax":-1)", "RegenExtraLivesMax = -1", reward, 4},
        {R"("ExtraLivesAdRewardAmount":4,"RegenExtraLivesMax":2147483647)", "RegenExtraLivesMax = 2147483647",
         reward, 4},
        {R"("RegenExtraLivesMax":7,"ExtraLivesMaxTotal":[50])", "ExtraLivesMaxTotal = [50]", max, 7},
        {R"("RegenExtraLivesMax":7,"ExtraLivesAdRewardAmount":1000000)", "ExtraLivesAdRewardAmount = 1000000",
         max, 7},
        {R"("RegenExtraLivesMax":7,"numAdsBeforeATTPopup":-9)", "numAdsBeforeATTPopup = -9", max, 7},
        {R"("RegenExtraLivesMax":7,"showATTAfterAd":"maybe")", "showATTAfterAd = \"maybe\"", max, 7},
        {R"("RegenExtraLivesMax":7,"ExtraLifeObstacleMin":60)",
         "ExtraLifeObstacleMin = 60 is above ExtraLifeObstacleMax = " +
             std::to_string(RemoteConfig::EXTRA_LIFE_OBSTACLE_MAX.fallback),
         max, 7},
        {R"("RegenExtraLivesMax":7,"ExtraLifeObstacleMin":20,"ExtraLifeObstacleMax":10)",
         "ExtraLifeObstacleMin = 20 is above ExtraLifeObstacleMax = 10", max, 7},
    };
    const std::pair<Field, int32_t> fields[] = {
        {&RemoteConfig::numAdsBeforeATTPopup, -1},
        {&RemoteConfig::RegenExtraLivesMax, 5},
        {&RemoteConfig::RegenExtraLivesSeconds, 600},
        {&RemoteConfig::ExtraLifeObstacleMin, RemoteConfig::EXTRA_LIFE_OBSTACLE_MIN.fallback},
        {&RemoteConfig::ExtraLifeObstacleMax, RemoteConfig::EXTRA_LIFE_OBSTACLE_MAX.fallback},
        {&RemoteConfig::ExtraLivesAdRewardAmount, 10},
        {&RemoteConfig::ExtraLivesMaxTotal, 50}};
    const std::string cache = prefs.dir.file(Engine::HttpRemoteConfig::CACHE_FILE_NAME);
    for (const Case& c : cases) {
        server.body = std::string("{") + c.answer + "}";
        // Without this, warnings of earlier rows would count towards this row's single one.
        log.Clear();
        RemoteConfig* rc = FetchThroughHttp();
        for (const auto& [field, fallback] : fields)
            EXPECT_EQ(rc->*field, field == c.good ? c.goodValue : fallback) << c.answer;
        // Checked apart from the table because it is a bool, which an int32_t member pointer
        // cannot name.
        EXPECT_TRUE(rc->showATTAfterAd) << c.answer;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, std::string("Remote value ") + c.refused), 1)
            << c.answer;
        // The file is not removed between rows, so an answer cached by one row would fail the
        // later ones too.
        EXPECT_FALSE(std::filesystem::exists(cache)) << c.answer;
        DestroyRemoteConfig(rc);
        Engine::Services::Reset();
    }
}

TEST_F(RemoteValuesTest, AValidAnswerIsCachedAndAHostileOneLaterLeavesTheCacheAlone) {
    // Three keys are enough for caching: a missing key is no fault, unlike a bad value.
    server.body = R"({"RegenExtraLivesSeconds":120,"ExtraLifeObstacleMin":5,"ExtraLifeObstacleMax":9})";
    DestroyRemoteConfig(FetchThroughHttp());
    const std::string cache = prefs.dir.file(Engine::HttpRemoteConfig::CACHE_FILE_NAME);
    ASSERT_TRUE(std::filesystem::exists(cache));
    Engine::Services::Reset();

    server.body = R"({"RegenExtraLivesSeconds":1e300})";
    RemoteConfig* rc = FetchThroughHttp();
    // The cache still holds 120 here, so 600 shows that a bad value falls back to the built-in
    // one, not to the cached one.
    EXPECT_EQ(rc->RegenExtraLivesSeconds, 600) << "the answer in force keeps the default for its bad value";
    DestroyRemoteConfig(rc);
    Engine::Services::Reset();

    server.Stop();
    rc = FetchThroughHttp();
    EXPECT_EQ(rc->RegenExtraLivesSeconds, 120) << "offline, the last valid answer applies";
    EXPECT_EQ(rc->ExtraLifeObstacleMin, 5);
    EXPECT_EQ(rc->ExtraLifeObstacleMax, 9);
}

TEST_F(RemoteValuesTest, OneFetchWithEmptyAttributesAndDuplicatesRemoveThemselves) {
    auto fake = std::make_unique<Engine::Doubles::FakeRemoteConfig>();
    // Taken before the move hands ownership to Services; it stays valid as long as the fake is
    // installed.
    auto* service = fake.get();
    Engine::Services::SetRemoteConfig(std::move(fake));
    auto* first = Engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    // Held through a Ref because the duplicate is destroyed during the test; a Ref then tests
    // false where a raw pointer would dangle.
    Engine::Ref<RemoteConfig> second(Engine::GameObject::Create("Again")->AddComponent<RemoteConfig>());
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(RemoteConfig::Instance(), first);
    // The duplicate must not start a fetch of its own.
    EXPECT_EQ(service->fetchCount, 1);
    EXPECT_TRUE(service->lastUser.empty());
    EXPECT_TRUE(service->lastApp.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    service->Respond(Engine::ConfigOrigin::Remote, R"({"RegenExtraLivesMax":9})");
    // The fake delivers within Respond, so no Step is needed before reading.
    EXPECT_EQ(first->RegenExtraLivesMax, 9);
    Engine::GameObject::DestroyImmediate(first->gameObject());
    EXPECT_EQ(RemoteConfig::Instance(), nullptr);
    // Nothing is asserted afterwards: the test passes if the late answer touches no freed memory.
    service->Respond(Engine::ConfigOrigin::Remote, "{}"); // reaches no destroyed component
}

} // namespace
