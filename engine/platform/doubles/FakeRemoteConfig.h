// Test double of remote configuration: records fetch requests; the test answers with values and an
// origin when it wants the completion to arrive.
#pragma once
#include "engine/platform/RemoteConfigService.h"
#include <string_view>

namespace Engine::Doubles {

class FakeRemoteConfig : public RemoteConfigService {
public:
    void FetchConfigs(const ConfigAttributes& user, const ConfigAttributes& app) override {
        ++fetchCount;
        lastUser = user;
        lastApp = app;
    }
    /// Puts the values (a JSON object text; anything else gives no values) in force and raises the
    /// completed notification.
    void Respond(ConfigOrigin origin, std::string_view json = "{}") {
        Complete(origin, ConfigValues::Parse(json).value_or(ConfigValues{}));
    }

    int fetchCount = 0;
    ConfigAttributes lastUser;
    ConfigAttributes lastApp;
};

} // namespace Engine::Doubles
