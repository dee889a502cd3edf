// Remote-configuration answers: any text gives values or nothing, and every typed read of every key of
// the lives economy gives a value or the fallback.
#include "engine/platform/ConfigValues.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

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
        if (!std::isfinite(values->GetFloat(key, 0.0f))) __builtin_trap();
    }
    const Engine::ConfigValues copy = *values;
    (void)copy.empty();
    return 0;
}
