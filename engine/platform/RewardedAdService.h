// Rewarded video adverts: whether one can be shown now, a request to show it, and exactly one of the
// completed / skipped notifications after each request, delivered on the main thread.
#pragma once
#include "engine/base/Event.h"
#include <string>

namespace Engine {

/// Who served an advert; carried by the notifications.
struct AdInfo {
    std::string network;
    std::string placement;
};

class RewardedAdService {
public:
    virtual ~RewardedAdService() = default;
    /// An advert is loaded and Show would play it now.
    virtual bool IsReady() const = 0;
    /// Shows the advert full-screen. Exactly one of OnAdCompleted / OnAdSkipped follows, on the main
    /// thread; a request while nothing is ready is answered by OnAdSkipped in the next frame.
    virtual void Show() = 0;
    /// Advances the service by real seconds once per frame (the platform system calls it).
    virtual void Tick(float /*unscaledSeconds*/) {}

    /// The player watched to the end and earned the reward.
    Event<const AdInfo&> OnAdCompleted;
    /// The advert was closed early or could not be shown; no reward.
    Event<const AdInfo&> OnAdSkipped;
};

} // namespace Engine
