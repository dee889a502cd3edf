// Remote values of the lives economy applied by origin, against a real HTTP server on 127.0.0.1:
// remote values, cached values once the server is gone, defaults when nothing is known; a missing key
// reads as 0 and a period of 0 then fills the lives at once.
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

// Feeds configuration values to the RemoteConfig component and checks which ones end up in its
// fields and in the lives rules. Most cases go through the real HTTP service and a loopback
// server; the last uses a fake service whose answers the test sends by hand. A service has to be
// installed before the component is created, and a component has to be destroyed before the next
// is added, because a duplicate removes itself. The cache file sits in the fixture's temporary
// folder and so carries over from one fetch to the next within a test.
class RemoteValuesTest : public Testing::StatsTest {
protected:
    RemoteValuesTest() { Engine::Platform::PlatformSystem::Attach(); }
    // Drops the service in the destructor body, which runs before the server and log members are
    // destroyed.
    ~RemoteValuesTest() override { Engine::Services::Reset(); }

    /// A RemoteConfig on an HTTP service aimed at the loopback server, after its fetch was delivered.
    RemoteConfig* FetchThroughHttp() {
        Engine::HttpRemoteConfigOptions o;
        o.address = server.url();
        o.cachePath = prefs.dir.file(Engine::HttpRemoteConfig::CACHE_FILE_NAME);
        o.connectTimeoutMs = 2000;
        o.totalTimeoutMs = 5000;
        Engine::Services::SetRemoteConfig(std::make_unique<Engine::HttpRemoteConfig>(o));
        auto* rc = Engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        // The wait of 20 seconds is longer than the total request timeout of 5, so a failed fetch
        // also has time to deliver its result.
        EXPECT_TRUE(Engine::Platform::MainThread::WaitForPending(std::chrono::seconds(20)));
        Step();
        return rc;
    }
    void DestroyRemoteConfig(RemoteConfig* rc) { Engine::GameObject::DestroyImmediate(rc->gameObject()); }

    Testing::LoopbackConfigServer server;
    Engine::LogCapture log;
};

TEST_F(RemoteValuesTest, RemoteThenCachedThenDefault) {
    // Values differ from the defaults checked at the end of the test, for example 8 against 5
    // lives and 120 against 600 seconds, so a field that was not updated is noticed.
    server.body = R"({"numAdsBeforeATTPopup":3,"showATTAfterAd":false,"RegenExtraLivesMax":8,)"
                  R"("RegenExtraLivesSeconds":120,"ExtraLifeObstacleMin":5,"ExtraLifeObstacleMax":9,)"
                  R"("ExtraLivesAdRewardAmount":4,"ExtraLivesMaxTotal":20})";
    RemoteConfig* rc = FetchThroughHttp();
    EXPECT_EQ(RemoteConfig::Instance(), rc);
    EXPECT_EQ(
        log.Count(Engine::LogLevel::Debug, "New settings loaded this session; update values accordingly."), 1);
    EXPECT_EQ(rc->numAdsBeforeATTPopup, 3);
    EXPECT_FALSE(rc->showATTAfterAd);
    EXPECT_EQ(rc->RegenExtraLivesMax, 8);
    EXPECT_EQ(rc->RegenExtraLivesSeconds, 120);
    EXPECT_EQ(rc->ExtraLifeObstacleMin, 5);
    EXPECT_EQ(rc->ExtraLifeObstacleMax, 9);
    EXPECT_EQ(rc->ExtraLivesAdRewardAmount, 4);
    EXPECT_EQ(rc->ExtraLivesMaxTotal, 20);
    EXPECT_EQ(AppLogic::LivesRules::Current().maxLives, 8);
    DestroyRemoteConfig(rc);

    // With the server stopped, the values can come only from the cache file that the first fetch
    // left behind.
    server.Stop();
    rc = FetchThroughHttp();
    // The log covers the whole test, so the count is cumulative: one entry from the remote fetch
    // and one from the cached one.
    EXPECT_EQ(log.Count(Engine::LogLevel::Debug, "New settings loaded"), 2) << "cached values are applied too";
    EXPECT_EQ(rc->RegenExtraLivesSeconds, 120);
    DestroyRemoteConfig(rc);

    // With neither server nor cache left, the new component keeps its defaults.
    std::filesystem::remove(prefs.dir.file(Engine::HttpRemoteConfig::CACHE_FILE_NAME));
    rc = FetchThroughHttp();
    EXPECT_EQ(log.Count(Engine::LogLevel::Debug, "No settings loaded this session; using default values."), 1);
    EXPECT_EQ(rc->RegenExtraLivesMax, 5);
    EXPECT_EQ(rc->RegenExtraLivesSeconds, 600);
    EXPECT_EQ(rc->numAdsBeforeATTPopup, -1);
    EXPECT_TRUE(rc->showATTAfterAd);
}

TEST_F(RemoteValuesTest, MissingKeysReadAsZeroAndAZeroPeriodFillsTheLives) {
    // ExtraLivesMaxTotal is sent as the text "40" and still reads as the number 40. Keys left out
    // of an answer read as 0 or false instead of keeping their defaults, so the period becomes 0
    // and not 600.
    server.body = R"({"RegenExtraLivesMax":6,"ExtraLivesMaxTotal":"40"})";
    RemoteConfig* rc = FetchThroughHttp();
    EXPECT_EQ(rc->RegenExtraLivesMax, 6);
    EXPECT_EQ(rc->ExtraLivesMaxTotal, 40);
    EXPECT_EQ(rc->RegenExtraLivesSeconds, 0);
    EXPECT_EQ(rc->ExtraLifeObstacleMin, 0);
    EXPECT_FALSE(rc->showATTAfterAd);

    // The clock stands still, so no time passes between frames and the rise from 1 life to 6 does
    // not come from waiting through periods.
    AppLogic::SetUnixClock([] { return int64_t{1'800'000'000}; });
    Engine::GameObject::Create("AppLogic")->AddComponent<AppLogic>();
    StatsData::Set(Plonkett::Game::StatIds::NumOfLives, 1);
    Step(65);
    // The clock is shared by all of AppLogic, so it is put back before the test ends.
    AppLogic::SetUnixClock(nullptr);
    EXPECT_EQ(StatsData::Get(Plonkett::Game::StatIds::NumOfLives), 6);
    EXPECT_EQ(StatsData::Get(Plonkett::Game::StatIds::LastLifeRewardTimestamp), 0);
}

TEST_F(RemoteValuesTest, OneFetchWithEmptyAttributesAndDuplicatesRemoveThemselves) {
    auto fake = std::make_unique<Engine::Doubles::FakeRemoteConfig>();
    // The raw pointer is taken before ownership moves to Services; it is valid while that service
    // stays installed.
    auto* service = fake.get();
    Engine::Services::SetRemoteConfig(std::move(fake));
    auto* first = Engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    // The Ref turns false once its component is destroyed, so it can be tested after the step
    // where a raw pointer would dangle.
    Engine::Ref<RemoteConfig> second(Engine::GameObject::Create("Again")->AddComponent<RemoteConfig>());
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(RemoteConfig::Instance(), first);
    EXPECT_EQ(service->fetchCount, 1);
    EXPECT_TRUE(service->lastUser.empty());
    EXPECT_TRUE(service->lastApp.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    service->Respond(Engine::ConfigOrigin::Remote, R"({"RegenExtraLivesMax":9})");
    EXPECT_EQ(first->RegenExtraLivesMax, 9);
    Engine::GameObject::DestroyImmediate(first->gameObject());
    EXPECT_EQ(RemoteConfig::Instance(), nullptr);
    service->Respond(Engine::ConfigOrigin::Remote, "{}"); // reaches no destroyed component
}

} // namespace
