// Holder of the platform services, with the desktop implementations as defaults.
#include "engine/platform/Services.h"
#include "engine/platform/DesktopPrivacyLink.h"
#include "engine/platform/DesktopStoreReview.h"
#include "engine/platform/HouseAdService.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PlatformSystem.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/OfflineRemoteConfig.h"
#else
#include "engine/platform/HttpRemoteConfig.h"
#endif

namespace Engine {

namespace {
// A null slot means that service has not been created yet or was dropped; the getters fill it on
// their next call.
struct Held {
    std::unique_ptr<RewardedAdService> ads;
    std::unique_ptr<RemoteConfigService> remoteConfig;
    std::unique_ptr<PrivacyLinkService> privacy;
    std::unique_ptr<StoreReviewService> review;
};
Held& H() {
    // The main-thread queue must outlive the services: a fetch still running at exit posts into it
    // while its service waits for it.
    [[maybe_unused]] static const size_t queueFirst = Platform::MainThread::pendingCount();
    static Held held;
    return held;
}

// Attaches on every call, not only on creation, so a service that outlives one runtime still gets
// attached to the next. `make` runs only while the slot is null, so an installed double is
// returned as it is. The reference points at the slot's object and dangles once that slot is
// replaced or reset.
template <typename T, typename Make> T& Use(std::unique_ptr<T>& slot, Make make) {
    Platform::PlatformSystem::Attach();
    if (!slot) slot = make();
    return *slot;
}
} // namespace

RewardedAdService& Services::RewardedAds() {
    return Use(H().ads, [] { return std::make_unique<HouseAdService>(); });
}
RemoteConfigService& Services::RemoteConfig() {
#ifdef __EMSCRIPTEN__
    return Use(H().remoteConfig, [] { return std::make_unique<OfflineRemoteConfig>(); });
#else
    return Use(H().remoteConfig,
               [] { return std::make_unique<HttpRemoteConfig>(HttpRemoteConfig::DesktopOptions()); });
#endif
}
PrivacyLinkService& Services::PrivacyLink() {
    return Use(H().privacy, [] { return std::make_unique<DesktopPrivacyLink>(); });
}
StoreReviewService& Services::StoreReview() {
    return Use(H().review, [] { return std::make_unique<DesktopStoreReview>(); });
}

// The previous service is destroyed here together with its events, so handlers subscribed to it
// are not carried over and must be added again.
void Services::SetRewardedAds(std::unique_ptr<RewardedAdService> s) {
    H().ads = std::move(s);
}
void Services::SetRemoteConfig(std::unique_ptr<RemoteConfigService> s) {
    H().remoteConfig = std::move(s);
}
void Services::SetPrivacyLink(std::unique_ptr<PrivacyLinkService> s) {
    H().privacy = std::move(s);
}
void Services::SetStoreReview(std::unique_ptr<StoreReviewService> s) {
    H().review = std::move(s);
}

// Assigning an empty Held destroys the services but keeps the holder, so a later getter call
// starts again from the desktop implementation.
void Services::Reset() {
    H() = Held{};
}

// Looks at the slot instead of calling RemoteConfig(), which would create a service just to stop
// it.
void Services::StopBackgroundWork() {
    if (H().remoteConfig) H().remoteConfig->Stop();
}

// Neither creates nor attaches, so the result may be null.
RewardedAdService* Services::currentRewardedAds() {
    return H().ads.get();
}

} // namespace Engine
