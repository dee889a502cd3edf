// The tunable numbers of the lives economy: built-in defaults that the remote configuration service may
// replace once per launch. One instance per process, on an object kept across scene loads.
#pragma once
#include "engine/platform/RemoteConfigService.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <cstdint>

namespace Plonkett::Config {

class RemoteConfig : public Engine::Component {
public:
    static constexpr int32_t DEFAULT_REGEN_EXTRA_LIVES_MAX = 5;
    static constexpr int32_t DEFAULT_REGEN_EXTRA_LIVES_SECONDS = 600;

    /// The range a remote value is held to.
    struct Bounds {
        const char* key;
        int32_t min, max;
    };
    static constexpr Bounds ADS_BEFORE_ATT_POPUP{"numAdsBeforeATTPopup", -1, 1000};
    static constexpr Bounds REGEN_EXTRA_LIVES_MAX{"RegenExtraLivesMax", 0, 99};
    static constexpr Bounds REGEN_EXTRA_LIVES_SECONDS{"RegenExtraLivesSeconds", 60, 7 * 24 * 3600};
    static constexpr Bounds EXTRA_LIFE_OBSTACLE_MIN{"ExtraLifeObstacleMin", 0, 1000};
    static constexpr Bounds EXTRA_LIFE_OBSTACLE_MAX{"ExtraLifeObstacleMax", 0, 1000};
    static constexpr Bounds EXTRA_LIVES_AD_REWARD_AMOUNT{"ExtraLivesAdRewardAmount", 0, 99};
    static constexpr Bounds EXTRA_LIVES_MAX_TOTAL{"ExtraLivesMaxTotal", 0, 99};

    /// The live instance; null before the first one wakes and after it is destroyed.
    static RemoteConfig* Instance() { return sInstance.get(); }

    // Read directly by their users; each remote key is the field's name.
    int32_t numAdsBeforeATTPopup = -1;
    bool showATTAfterAd = true;
    int32_t RegenExtraLivesMax = DEFAULT_REGEN_EXTRA_LIVES_MAX;
    int32_t RegenExtraLivesSeconds = DEFAULT_REGEN_EXTRA_LIVES_SECONDS;
    int32_t ExtraLifeObstacleMin = 30;
    int32_t ExtraLifeObstacleMax = 50;
    int32_t ExtraLivesAdRewardAmount = 10;
    int32_t ExtraLivesMaxTotal = 50;

    /// Takes the fetched values by their origin: default keeps the built-in values; cached or remote
    /// reads all eight keys, a missing key giving 0 (false), each number held to its Bounds (a value
    /// outside them is logged and the nearest bound used).
    void ApplyRemoteSettings(const Engine::ConfigResponse& response,
                             const Engine::RemoteConfigService& service);

    /// Becomes the instance (a second one destroys itself silently) and asks the service for a fetch.
    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Ref<RemoteConfig> sInstance;
    bool mDuplicate = false;
    /// The cached values were applied when the component woke, before the fetch ended.
    bool mCachedApplied = false;
};

} // namespace Plonkett::Config
