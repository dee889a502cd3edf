// Test double of the rewarded-advert service: readiness is set by the test, which also decides when
// a shown advert completes or is skipped.
#pragma once
#include "engine/platform/RewardedAdService.h"

namespace Engine::Doubles {

class FakeRewardedAds : public RewardedAdService {
public:
    bool IsReady() const override { return ready; }
    void Show() override { ++showCount; }
    /// Raises the completed / skipped notification as the service would.
    void Complete() { OnAdCompleted.Invoke(info); }
    void Skip() { OnAdSkipped.Invoke(info); }

    bool ready = false;
    int showCount = 0;
    AdInfo info{"fake", "rewardedVideo"};
};

} // namespace Engine::Doubles
