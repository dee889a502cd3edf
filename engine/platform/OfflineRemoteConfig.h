// Remote configuration where the build has no network client (the browser build): every fetch completes
// on the main thread with the defaults in force, so the game's flow is the same as after a failed fetch.
#pragma once
#include "engine/platform/RemoteConfigService.h"
#include <memory>

namespace Engine {

class OfflineRemoteConfig : public RemoteConfigService {
public:
    /// The completion (origin default) follows at the start of the next frame, as a real fetch's would.
    void FetchConfigs(const ConfigAttributes& user, const ConfigAttributes& app) override;

private:
    std::shared_ptr<const void> mAlive = std::make_shared<char>();
};

} // namespace Engine
