// Remote values of the lives economy applied by origin, against a real HTTP server on 127.0.0.1:
// remote values, cached values once the server is gone, defaults when nothing is known; a missing key
// reads as 0, and every number is held to its range.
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

class RemoteValuesTest : public Testing::StatsTest {
protected:
    RemoteValuesTest() { Engine::Platform::PlatformSystem::Attach(); }
    ~RemoteValuesTest() override { Engine::Services::Reset(); }

    /// Makes the remote-configuration service an HTTP one aimed at the loopback server.
    void UseHttpService() {
        Engine::HttpRemoteConfigOptions o;
        o.address = server.url();
        o.cachePath = prefs.dir.file(Engine::HttpRemoteConfig::CACHE_FILE_NAME);
        o.connectTimeoutMs = 2000;
        o.totalTimeoutMs = 5000;
        Engine::Services::SetRemoteConfig(std::make_unique<Engine::HttpRemoteConfig>(o));
    }
    /// A RemoteConfig on the HTTP service, after its fetch was delivered.
    RemoteConfig* FetchThroughHttp() {
        UseHttpService();
        auto* rc = Engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        EXPECT_TRUE(Engine::Platform::MainThread::WaitForPending(std::chrono::seconds(20)));
        Step();
        return rc;
    }
    void DestroyRemoteConfig(RemoteConfig* rc) { Engine::GameObject::DestroyImmediate(rc->gameObject()); }

    Testing::LoopbackConfigServer server;
    Engine::LogCapture log;
};

TEST_F(RemoteValuesTest, RemoteThenCachedThenDefault) {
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
    EXPECT_EQ(AppLogic::LivesRules::Current().maxLives, 8);
    DestroyRemoteConfig(rc);

    server.Stop();
    UseHttpService();
    rc = Engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    EXPECT_EQ(rc->RegenExtraLivesSeconds, 120) << "the cached values apply before the fetch ends";
    EXPECT_TRUE(Engine::Platform::MainThread::WaitForPending(std::chrono::seconds(20)));
    Step();
    EXPECT_EQ(log.Count(Engine::LogLevel::Debug, "New settings loaded"), 2)
        << "cached values are applied once";
    EXPECT_EQ(rc->RegenExtraLivesSeconds, 120);
    DestroyRemoteConfig(rc);

    std::filesystem::remove(prefs.dir.file(Engine::HttpRemoteConfig::CACHE_FILE_NAME));
    rc = FetchThroughHttp();
    EXPECT_EQ(log.Count(Engine::LogLevel::Debug, "No settings loaded this session; using default values."),
              1);
    EXPECT_EQ(rc->RegenExtraLivesMax, 5);
    EXPECT_EQ(rc->RegenExtraLivesSeconds, 600);
    EXPECT_EQ(rc->numAdsBeforeATTPopup, -1);
    EXPECT_TRUE(rc->showATTAfterAd);
}

TEST_F(RemoteValuesTest, MissingKeysReadAsZeroWithinTheirBounds) {
    server.body = R"({"RegenExtraLivesMax":6,"ExtraLivesMaxTotal":"40"})";
    RemoteConfig* rc = FetchThroughHttp();
    EXPECT_EQ(rc->RegenExtraLivesMax, 6);
    EXPECT_EQ(rc->ExtraLivesMaxTotal, 40);
    EXPECT_EQ(rc->RegenExtraLivesSeconds, 60) << "a missing period is the shortest allowed, not 0";
    EXPECT_EQ(rc->ExtraLifeObstacleMin, 0);
    EXPECT_FALSE(rc->showATTAfterAd);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "RegenExtraLivesSeconds = 0 is outside 60"), 1);
}

TEST_F(RemoteValuesTest, HostileValuesAreBoundedLoggedAndGiveNoFreeLives) {
    server.body = R"({"RegenExtraLivesMax":2147483647,"RegenExtraLivesSeconds":0,"ExtraLivesMaxTotal":-5,
                      "ExtraLivesAdRewardAmount":1000000,"ExtraLifeObstacleMax":99999,"numAdsBeforeATTPopup":-9})";
    RemoteConfig* rc = FetchThroughHttp();
    const struct {
        int32_t field;
        RemoteConfig::Bounds bounds;
        int32_t expected;
    } cases[] = {
        {rc->RegenExtraLivesMax, RemoteConfig::REGEN_EXTRA_LIVES_MAX, 99},
        {rc->RegenExtraLivesSeconds, RemoteConfig::REGEN_EXTRA_LIVES_SECONDS, 60},
        {rc->ExtraLivesMaxTotal, RemoteConfig::EXTRA_LIVES_MAX_TOTAL, 0},
        {rc->ExtraLivesAdRewardAmount, RemoteConfig::EXTRA_LIVES_AD_REWARD_AMOUNT, 99},
        {rc->ExtraLifeObstacleMax, RemoteConfig::EXTRA_LIFE_OBSTACLE_MAX, 1000},
        {rc->numAdsBeforeATTPopup, RemoteConfig::ADS_BEFORE_ATT_POPUP, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.field, c.expected) << c.bounds.key;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, std::string("Remote value ") + c.bounds.key), 1)
            << c.bounds.key;
    }

    // Ten minutes offline with one life: the bounded period hands out ten lives, not two billion.
    AppLogic::SetUnixClock([] { return int64_t{1'800'000'000}; });
    Engine::GameObject::Create("AppLogic")->AddComponent<AppLogic>();
    StatsData::Set(Plonkett::Game::StatIds::NumOfLives, 1);
    StatsData::Set(Plonkett::Game::StatIds::LastLifeRewardTimestamp, 1'800'000'000 - 600);
    Step(65);
    AppLogic::SetUnixClock(nullptr);
    EXPECT_EQ(StatsData::Get(Plonkett::Game::StatIds::NumOfLives), 11);
}

TEST_F(RemoteValuesTest, OneFetchWithEmptyAttributesAndDuplicatesRemoveThemselves) {
    auto fake = std::make_unique<Engine::Doubles::FakeRemoteConfig>();
    auto* service = fake.get();
    Engine::Services::SetRemoteConfig(std::move(fake));
    auto* first = Engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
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
