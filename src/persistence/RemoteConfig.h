// The tunable numbers of the lives economy: built-in defaults that the remote configuration service may
// replace once per launch. One instance per process, on an object kept across scene loads.
#pragma once
#include "engine/platform/RemoteConfigService.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <cstdint>
#include <string>
#include <vector>

namespace Plonkett::Config {

class RemoteConfig : public Engine::Component {
public:
    static constexpr int32_t DEFAULT_REGEN_EXTRA_LIVES_MAX = 5;
    static constexpr int32_t DEFAULT_REGEN_EXTRA_LIVES_SECONDS = 600;

    /// A remote number's key, the range it must lie in, and the built-in value kept when it is missing,
    /// unreadable or outside the range.
    struct Bounds {
        const char* key;
        int32_t min, max, fallback;
    };
    static constexpr Bounds ADS_BEFORE_ATT_POPUP{"numAdsBeforeATTPopup", -1, 1000, -1};
    static constexpr Bounds REGEN_EXTRA_LIVES_MAX{"RegenExtraLivesMax", 0, 99, DEFAULT_REGEN_EXTRA_LIVES_MAX};
    static constexpr Bounds REGEN_EXTRA_LIVES_SECONDS{"RegenExtraLivesSeconds", 60, 7 * 24 * 3600,
                                                      DEFAULT_REGEN_EXTRA_LIVES_SECONDS};
    // Obstacles come two or three a minute, so 12 to 19 between extra-life pick-ups show one about every
    // seven minutes of play.
    static constexpr Bounds EXTRA_LIFE_OBSTACLE_MIN{"ExtraLifeObstacleMin", 0, 1000, 12};
    static constexpr Bounds EXTRA_LIFE_OBSTACLE_MAX{"ExtraLifeObstacleMax", 0, 1000, 20};
    static constexpr Bounds EXTRA_LIVES_AD_REWARD_AMOUNT{"ExtraLivesAdRewardAmount", 0, 99, 10};
    static constexpr Bounds EXTRA_LIVES_MAX_TOTAL{"ExtraLivesMaxTotal", 0, 99, 50};
    static constexpr const char* SHOW_ATT_AFTER_AD = "showATTAfterAd";

    /// The live instance; null before the first one wakes and after it is destroyed.
    static RemoteConfig* Instance() { return sInstance.get(); }

    // Read directly by their users; each remote key is the field's name.
    int32_t numAdsBeforeATTPopup = ADS_BEFORE_ATT_POPUP.fallback;
    bool showATTAfterAd = true;
    int32_t RegenExtraLivesMax = REGEN_EXTRA_LIVES_MAX.fallback;
    int32_t RegenExtraLivesSeconds = REGEN_EXTRA_LIVES_SECONDS.fallback;
    int32_t ExtraLifeObstacleMin = EXTRA_LIFE_OBSTACLE_MIN.fallback;
    int32_t ExtraLifeObstacleMax = EXTRA_LIFE_OBSTACLE_MAX.fallback;
    int32_t ExtraLivesAdRewardAmount = EXTRA_LIVES_AD_REWARD_AMOUNT.fallback;
    int32_t ExtraLivesMaxTotal = EXTRA_LIVES_MAX_TOTAL.fallback;

    /// Takes the fetched values by their origin: default keeps the built-in values; cached or remote
    /// reads all eight keys, where a key that is missing, unreadable or outside its Bounds keeps the
    /// built-in value (each refusal logged), and an obstacle range whose minimum is above its maximum
    /// is refused as a pair.
    void ApplyRemoteSettings(const Engine::ConfigResponse& response,
                             const Engine::RemoteConfigService& service);

    /// What is wrong with a fetched answer, one line each (a refused value, a refused pair, an answer
    /// holding none of the keys); empty for an answer fit to cache.
    static std::vector<std::string> Check(const Engine::ConfigValues& values);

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
