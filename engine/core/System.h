// A subsystem that takes part in the frame (physics, input, animation, rendering, audio). The runtime
// owns it and calls the hooks in frame order; see Runtime::Step.
#pragma once

namespace Engine {

class System {
public:
    virtual ~System() = default;
    /// Start of the frame: poll and translate input.
    virtual void BeginFrame() {}
    /// After every component's FixedUpdate in one fixed step: simulate and deliver callbacks.
    virtual void FixedStep(float /*dt*/) {}
    /// After Update and routines: advance animators and other per-frame simulation.
    virtual void Animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    /// After LateUpdate: draw or submit the frame.
    virtual void Render() {}
    /// Last in the frame, after deferred destroys and scene changes.
    virtual void EndFrame() {}
    /// Lower runs first within each hook.
    virtual int order() const { return 0; }
};

} // namespace Engine
