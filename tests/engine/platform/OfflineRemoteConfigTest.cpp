// Remote configuration in a build without a network client: each fetch completes at the next frame with
// the defaults, as a failed fetch would, and a service gone by then raises nothing.
#include "engine/platform/OfflineRemoteConfig.h"
#include "engine/platform/PlatformSystem.h"
#include "support/EngineFixture.h"
#include <memory>
#include <vector>

using namespace Engine;

namespace {
// The platform system runs the main-thread queue each frame; the services attach it when made.
class OfflineRemoteConfigTest : public Testing::EngineTest {
protected:
    void SetUp() override { Platform::PlatformSystem::Attach(); }
};
} // namespace

TEST_F(OfflineRemoteConfigTest, EachFetchCompletesAtTheNextFrameWithTheDefaults) {
    OfflineRemoteConfig config;
    std::vector<ConfigOrigin> completions;
    config.OnFetchCompleted.Add([&](const ConfigResponse& r) { completions.push_back(r.origin); });
    config.FetchConfigs({{"level", "Original"}}, {});
    EXPECT_TRUE(completions.empty()); // never inside the call, as with a real fetch
    Step();
    ASSERT_EQ(completions, std::vector<ConfigOrigin>{ConfigOrigin::Default});
    EXPECT_EQ(config.GetInt("ExtraLivesMaxTotal", 7), 7);
    config.FetchConfigs({}, {});
    Step();
    EXPECT_EQ(completions.size(), 2u);
}

TEST_F(OfflineRemoteConfigTest, AServiceDestroyedBeforeTheFrameRaisesNothing) {
    int completions = 0;
    {
        auto config = std::make_unique<OfflineRemoteConfig>();
        config->OnFetchCompleted.Add([&](const ConfigResponse&) { ++completions; });
        config->FetchConfigs({}, {});
    }
    Step();
    EXPECT_EQ(completions, 0);
}
