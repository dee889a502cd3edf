// Addresses the platform services use. Each is looked up in this order: the value set here (a
// command-line option), an environment variable, then a stored setting.
#pragma once
#include <string>

namespace Engine::Platform {

/// Remote configuration: PLONKETT_REMOTE_CONFIG_URL, then the stored setting "platform:remoteconfigurl".
void SetRemoteConfigAddress(std::string address);
std::string RemoteConfigAddress();

/// Privacy-policy page: PLONKETT_PRIVACY_URL, then the stored setting "platform:privacyurl".
void SetPrivacyPolicyAddress(std::string address);
std::string PrivacyPolicyAddress();

} // namespace Engine::Platform
