// Remote values of the lives economy, applied when the service's fetch completes.
#include "persistence/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/Services.h"

namespace Plonkett::Config {

Engine::Ref<RemoteConfig> RemoteConfig::sInstance;

void RemoteConfig::Awake() {
    // Runs before anything is subscribed, so a duplicate neither registers a handler nor starts a
    // fetch.
    if (sInstance && sInstance.get() != this) {
        mDuplicate = true;
        Destroy(this);
        return;
    }
    sInstance = this;
    Engine::RemoteConfigService& service = Engine::Services::RemoteConfig();
    // The service may outlive this component (or be replaced): the handler checks that we still live.
    Engine::Ref<RemoteConfig> self(this);
    // Subscribed before the fetch is requested, so that a completion arriving early still finds
    // the handler.
    service.OnFetchCompleted.Add([self, &service](const Engine::ConfigResponse& response) {
        if (RemoteConfig* rc = self.get()) rc->ApplyRemoteSettings(response, service);
    });
    service.FetchConfigs({}, {});
}

void RemoteConfig::OnDestroy() {
    // A duplicate must leave the reference alone, because it belongs to the instance that woke
    // first.
    if (!mDuplicate && sInstance.get() == this) sInstance.Reset();
}

// The response supplies only the origin; the values themselves are read from the service.
void RemoteConfig::ApplyRemoteSettings(const Engine::ConfigResponse& response,
                                       const Engine::RemoteConfigService& service) {
    switch (response.origin) {
    // Returns before the first assignment, so the fields keep what they hold, for example 5 for
    // RegenExtraLivesMax on a fresh instance.
    case Engine::ConfigOrigin::Default:
        Engine::Log::Debug("No settings loaded this session; using default values.");
        return;
    case Engine::ConfigOrigin::Cached:
    // Cached and fetched values take the same path and overwrite all eight fields.
    case Engine::ConfigOrigin::Remote:
        break;
    // An origin not listed above changes nothing.
    default:
        return;
    }
    Engine::Log::Debug("New settings loaded this session; update values accordingly.");
    numAdsBeforeATTPopup = service.GetInt("numAdsBeforeATTPopup", 0);
    showATTAfterAd = service.GetBool("showATTAfterAd", false);
    RegenExtraLivesMax = service.GetInt("RegenExtraLivesMax", 0);
    RegenExtraLivesSeconds = service.GetInt("RegenExtraLivesSeconds", 0);
    ExtraLifeObstacleMin = service.GetInt("ExtraLifeObstacleMin", 0);
    ExtraLifeObstacleMax = service.GetInt("ExtraLifeObstacleMax", 0);
    ExtraLivesAdRewardAmount = service.GetInt("ExtraLivesAdRewardAmount", 0);
    ExtraLivesMaxTotal = service.GetInt("ExtraLivesMaxTotal", 0);
}

} // namespace Plonkett::Config
