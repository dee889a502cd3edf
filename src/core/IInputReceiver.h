// A component that wants the frame's input (the back key) through the input manager.
#pragma once

namespace Corvane::Utils::Input {

class IInputReceiver {
public:
    virtual ~IInputReceiver() = default;
    /// Handles this frame's input; true when it was consumed.
    virtual bool ProcessInput() = 0;
};

/// Priorities of receivers: higher numbers are served first.
struct InputReceiverPriority {
    /// Screens, round states, end-of-round panels.
    static constexpr int Default = 0;
    /// Overlays.
    static constexpr int Popup = 5;
};

} // namespace Corvane::Utils::Input
