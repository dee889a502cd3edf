/*
 * Completes each fetch with the default origin and no values, from a posted call that is dropped
 * once mAlive has expired.
 */
#include "engine/platform/OfflineRemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/MainThread.h"

namespace Engine {

void OfflineRemoteConfig::FetchConfigs(const ConfigAttributes&, const ConfigAttributes&) {
    Platform::MainThread::Post(mAlive, [this] {
        Log::Info("Remote configuration is off in this build; using the defaults");
        Complete(ConfigOrigin::Default, ConfigValues{});
    });
}

} // namespace Engine
