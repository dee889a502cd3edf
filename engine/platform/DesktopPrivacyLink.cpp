// Looks up the privacy address and answers asynchronously.
#include "engine/platform/DesktopPrivacyLink.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PlatformSettings.h"

namespace Engine {

namespace {
// The prefix test is case-sensitive, so an address with an upper-case scheme is refused, as is an
// empty one.
bool IsWebAddress(const std::string& a) {
    return a.starts_with("https://") || a.starts_with("http://");
}
} // namespace

bool DesktopPrivacyLink::available() const {
    return IsWebAddress(Platform::PrivacyPolicyAddress());
}

void DesktopPrivacyLink::Request(Callback onSuccess, Callback onFailure) {
    const std::string address = Platform::PrivacyPolicyAddress();
    // The task carries its own copy of the address, so a settings change before it runs does not
    // alter the answer.
    Platform::MainThread::Post(
        mAlive, [address, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
            // Either callback may be empty; that outcome then passes without an answer.
            if (address.empty()) {
                if (onFailure) onFailure("no privacy-policy address is configured");
            } else if (!IsWebAddress(address)) {
                if (onFailure) onFailure("the privacy-policy address is not an http or https address");
            } else if (onSuccess) {
                onSuccess(address);
            }
        });
}

} // namespace Engine
