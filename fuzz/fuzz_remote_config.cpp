// Remote-configuration answers: any text gives values or nothing, every typed read of every key of
// the lives economy gives a value or the fallback, and an answer the game finds faultless holds only
// values within their ranges.
#include "engine/platform/ConfigValues.h"
#include "persistence/RemoteConfig.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Parses the input once, puts nine keys through each typed getter, then measures the answer
// against the Bounds table of RemoteConfig. Text that does not parse and answers for which Check
// reports something return early, so the range tests apply only to answers that passed it. A
// broken rule ends in a trap, which stops the fuzzer on that input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto values =
        Engine::ConfigValues::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!values) return 0;
    for (const char* key : {"numAdsBeforeATTPopup", "showATTAfterAd", "RegenExtraLivesMax",
                            "RegenExtraLivesSeconds", "ExtraLifeObstacleMin", "ExtraLifeObstacleMax",
                            "ExtraLivesAdRewardAmount", "ExtraLivesMaxTotal", ""}) {
        (void)values->GetInt(key, 0);
        (void)values->GetBool(key, false);
        (void)values->GetString(key, "");
        // The reads above only have to return; a float must also be finite, whatever number the
        // text holds.
        if (!std::isfinite(values->GetFloat(key, 0.0f))) __builtin_trap();
    }
    const Engine::ConfigValues copy = *values;
    (void)copy.empty();
    using Plonkett::Config::RemoteConfig;
    if (!RemoteConfig::Check(*values).empty()) return 0;
    for (const RemoteConfig::Bounds& b :
         {RemoteConfig::ADS_BEFORE_ATT_POPUP, RemoteConfig::REGEN_EXTRA_LIVES_MAX,
          RemoteConfig::REGEN_EXTRA_LIVES_SECONDS, RemoteConfig::EXTRA_LIFE_OBSTACLE_MIN,
          RemoteConfig::EXTRA_LIFE_OBSTACLE_MAX, RemoteConfig::EXTRA_LIVES_AD_REWARD_AMOUNT,
          RemoteConfig::EXTRA_LIVES_MAX_TOTAL}) {
        // An absent key gives its fallback, so the fallbacks are held to their own bounds too.
        const int v = values->GetInt(b.key, b.fallback);
        // FindInt must succeed for a key that is present: otherwise an unreadable value could hide
        // behind an in-range fallback.
        if (v < b.min || v > b.max || (values->Has(b.key) && !values->FindInt(b.key))) __builtin_trap();
    }
    // Two values can each be in range and still be crossed. With only the minimum sent, it is
    // compared with the fallback maximum.
    if (values->GetInt(RemoteConfig::EXTRA_LIFE_OBSTACLE_MIN.key,
                       RemoteConfig::EXTRA_LIFE_OBSTACLE_MIN.fallback) >
        values->GetInt(RemoteConfig::EXTRA_LIFE_OBSTACLE_MAX.key,
                       RemoteConfig::EXTRA_LIFE_OBSTACLE_MAX.fallback))
        __builtin_trap();
    return 0;
}
