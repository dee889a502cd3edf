// Marker base of every event class raised on the event bus.
#pragma once

namespace Utils {

class IEvent {
public:
    virtual ~IEvent() = default;
};

} // namespace Utils
