// Frame hooks of the platform layer.
#include "engine/platform/PlatformSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Services.h"

namespace Engine::Platform {

void PlatformSystem::BeginFrame() {
    MainThread::RunPending();
    // Runs after the posted calls, so anything the commit listener posts waits for the next
    // frame's RunPending.
    PlayerPrefs::ReportSaves();
}

void PlatformSystem::Animate(float, float unscaledDeltaTime) {
    if (RewardedAdService* ads = Services::currentRewardedAds()) ads->Tick(unscaledDeltaTime);
}

// Does nothing without a current runtime or when it already has this system, so repeated calls add
// no second one.
void PlatformSystem::Attach() {
    if (Runtime* rt = Runtime::current(); rt && !rt->FindSystem<PlatformSystem>())
        rt->GetSystem<PlatformSystem>();
}

} // namespace Engine::Platform
