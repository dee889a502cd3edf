// Obtains the address of the data-privacy page asynchronously.
#pragma once
#include <functional>
#include <string>

namespace Engine {

class PrivacyLinkService {
public:
    using Callback = std::function<void(const std::string&)>;
    virtual ~PrivacyLinkService() = default;
    /// Asks for the address; exactly one callback follows later on the main thread: onSuccess with the
    /// address, or onFailure with a reason for the log (never shown to the player).
    virtual void Request(Callback onSuccess, Callback onFailure) = 0;
    /// False when there is no address to ask for at all (none is configured): the link is not offered.
    virtual bool available() const { return true; }
};

} // namespace Engine
