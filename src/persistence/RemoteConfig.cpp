// Remote values of the lives economy, applied when the service's fetch completes.
#include "persistence/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/Services.h"
#include <algorithm>
#include <fmt/format.h>

namespace Plonkett::Config {

Engine::Ref<RemoteConfig> RemoteConfig::sInstance;

void RemoteConfig::Awake() {
    if (sInstance && sInstance.get() != this) {
        mDuplicate = true;
        Destroy(this);
        return;
    }
    sInstance = this;
    Engine::RemoteConfigService& service = Engine::Services::RemoteConfig();
    // The service may outlive this component (or be replaced): the handler checks that we still live.
    Engine::Ref<RemoteConfig> self(this);
    service.OnFetchCompleted.Add([self, &service](const Engine::ConfigResponse& response) {
        RemoteConfig* rc = self.get();
        // The cached values applied at start need no second pass when the fetch falls back to them.
        if (rc && !(rc->mCachedApplied && response.origin == Engine::ConfigOrigin::Cached))
            rc->ApplyRemoteSettings(response, service);
    });
    service.FetchConfigs({}, {});
    // The last good values, when the service has them already, apply now; the fetch runs on behind.
    if (service.origin() != Engine::ConfigOrigin::Default) {
        mCachedApplied = service.origin() == Engine::ConfigOrigin::Cached;
        ApplyRemoteSettings(Engine::ConfigResponse{service.origin()}, service);
    }
}

void RemoteConfig::OnDestroy() {
    if (!mDuplicate && sInstance.get() == this) sInstance.Reset();
}

void RemoteConfig::ApplyRemoteSettings(const Engine::ConfigResponse& response,
                                       const Engine::RemoteConfigService& service) {
    switch (response.origin) {
    case Engine::ConfigOrigin::Default:
        Engine::Log::Debug("No settings loaded this session; using default values.");
        return;
    case Engine::ConfigOrigin::Cached:
    case Engine::ConfigOrigin::Remote:
        break;
    default:
        return;
    }
    Engine::Log::Debug("New settings loaded this session; update values accordingly.");
    // A missing key reads as 0 (false); every number is then held to its range, so that a hostile or
    // broken answer (also a cached one) cannot hand out unbounded lives or a zero regeneration period.
    auto bounded = [&service](const Bounds& b) {
        const int value = service.GetInt(b.key, 0);
        const int used = std::clamp(value, b.min, b.max);
        if (used != value)
            Engine::Log::Warning(fmt::format("Remote value {} = {} is outside {} to {}; using {}", b.key,
                                             value, b.min, b.max, used));
        return used;
    };
    numAdsBeforeATTPopup = bounded(ADS_BEFORE_ATT_POPUP);
    showATTAfterAd = service.GetBool("showATTAfterAd", false);
    RegenExtraLivesMax = bounded(REGEN_EXTRA_LIVES_MAX);
    RegenExtraLivesSeconds = bounded(REGEN_EXTRA_LIVES_SECONDS);
    ExtraLifeObstacleMin = bounded(EXTRA_LIFE_OBSTACLE_MIN);
    ExtraLifeObstacleMax = bounded(EXTRA_LIFE_OBSTACLE_MAX);
    ExtraLivesAdRewardAmount = bounded(EXTRA_LIVES_AD_REWARD_AMOUNT);
    ExtraLivesMaxTotal = bounded(EXTRA_LIVES_MAX_TOTAL);
}

} // namespace Plonkett::Config
