// The platform services in use: rewarded adverts, remote configuration, the privacy link and the
// store-review prompt. Each starts as its desktop implementation on first use; tests install doubles.
// Main thread only. Asking for a service also attaches the PlatformSystem to the current runtime, so
// that the service's answers are delivered at the start of each frame.
#pragma once
#include "engine/platform/PrivacyLinkService.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/platform/StoreReviewService.h"
#include <memory>

namespace Engine {

class Services {
public:
    /// The service in use; it lives until replaced or Reset.
    static RewardedAdService& RewardedAds();
    static RemoteConfigService& RemoteConfig();
    static PrivacyLinkService& PrivacyLink();
    static StoreReviewService& StoreReview();

    /// Installs a service in place of the current one; null makes the next use create the desktop one.
    static void SetRewardedAds(std::unique_ptr<RewardedAdService> service);
    static void SetRemoteConfig(std::unique_ptr<RemoteConfigService> service);
    static void SetPrivacyLink(std::unique_ptr<PrivacyLinkService> service);
    static void SetStoreReview(std::unique_ptr<StoreReviewService> service);
    /// Drops every service (end of a run or of a test).
    static void Reset();
    /// Stops the services' background work (a remote fetch) and waits for it; the services stay in
    /// place. The app calls it when a run ends, before the process's exit clean-up.
    static void StopBackgroundWork();

    /// The rewarded-advert service if one was created; the platform system ticks it.
    static RewardedAdService* currentRewardedAds();
};

} // namespace Engine
