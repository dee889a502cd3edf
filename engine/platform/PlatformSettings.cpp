// Option → environment → stored setting look-up shared by the service addresses.
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/PlayerPrefs.h"
#include <cstdlib>
#include <mutex>

namespace Engine::Platform {

namespace {
struct Setting {
    const char* environment;
    const char* prefsKey;
    std::string explicitValue;
};
// Guards explicitValue of both settings; the two names in each are not changed after start-up.
std::mutex sMutex;
Setting sRemoteConfig{"PLONKETT_REMOTE_CONFIG_URL", "platform:remoteconfigurl", {}};
Setting sPrivacy{"PLONKETT_PRIVACY_URL", "platform:privacyurl", {}};

void Set(Setting& s, std::string value) {
    std::lock_guard lock(sMutex);
    s.explicitValue = std::move(value);
}

// The lock covers only the explicit value and is released before PlayerPrefs takes its own, so the
// two are never held together. An empty explicit value counts as not set.
std::string Resolve(const Setting& s) {
    {
        std::lock_guard lock(sMutex);
        if (!s.explicitValue.empty()) return s.explicitValue;
    }
    // A variable that is set but empty is passed over, and the stored setting decides.
    if (const char* env = std::getenv(s.environment); env && *env) return env;
    return PlayerPrefs::GetString(s.prefsKey);
}
} // namespace

void SetRemoteConfigAddress(std::string address) {
    Set(sRemoteConfig, std::move(address));
}
std::string RemoteConfigAddress() {
    return Resolve(sRemoteConfig);
}
void SetPrivacyPolicyAddress(std::string address) {
    Set(sPrivacy, std::move(address));
}
std::string PrivacyPolicyAddress() {
    return Resolve(sPrivacy);
}

} // namespace Engine::Platform
