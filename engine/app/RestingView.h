// Marks an object whose showing means the field stands still for the player: a paused round, or a page
// that covers the whole screen. While one is active, frames may be drawn at the pacer's idle rate.
#pragma once
#include "engine/scene/Component.h"

namespace Engine {

class InputSystem;

class RestingView : public Component {
public:
    /// True while at least one resting view is active and enabled.
    static bool Shown();
    /// This frame may be followed by an idle wait: the window lost focus, the game is in the background,
    /// or a resting view shows and no input came this frame (input brings the full rate back at once).
    static bool FrameIsIdle(const InputSystem& input);

    ~RestingView() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
