// Desktop privacy-policy link: the configured address (Platform::PrivacyPolicyAddress), answered on
// the main thread in the next frame; only http and https addresses are handed out.
#pragma once
#include "engine/platform/PrivacyLinkService.h"
#include <memory>

namespace Engine {

class DesktopPrivacyLink : public PrivacyLinkService {
public:
    void Request(Callback onSuccess, Callback onFailure) override;
    /// True when the configured address is an http or https address.
    bool available() const override;

private:
    std::shared_ptr<const void> mAlive = std::make_shared<char>();
};

} // namespace Engine
