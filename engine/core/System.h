// A subsystem that takes part in the frame (physics, input, animation, rendering, audio). The runtime
// owns it and calls the hooks in frame order; see Runtime::Step.
#pragma once
#include <cstdint>
#include <type_traits>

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

    enum Hook : uint8_t {
        HOOK_BEGIN_FRAME,
        HOOK_FIXED_STEP,
        HOOK_ANIMATE,
        HOOK_RENDER,
        HOOK_END_FRAME,
        HOOK_COUNT,
    };
    static constexpr uint8_t ALL_HOOKS = (1u << HOOK_COUNT) - 1u;
    /// The hooks of T that may do something, one bit per Hook: a hook T leaves as System's own does
    /// nothing. One that cannot be named from here (not public, or overloaded) counts as doing something.
    template <typename T> static constexpr uint8_t HooksOf();
};

namespace Detail {
// The hook's bit cleared when the member named is still System's own.
template <typename MemberPointer> constexpr uint8_t UnlessSystemOwn(System::Hook hook) {
    constexpr bool own = std::is_same_v<MemberPointer, void (System::*)()> ||
                         std::is_same_v<MemberPointer, void (System::*)(float)> ||
                         std::is_same_v<MemberPointer, void (System::*)(float, float)>;
    return own ? static_cast<uint8_t>(~(1u << hook)) : uint8_t{0xFF};
}
} // namespace Detail

template <typename T> constexpr uint8_t System::HooksOf() {
    uint8_t hooks = ALL_HOOKS;
    if constexpr (requires { &T::BeginFrame; })
        hooks &= Detail::UnlessSystemOwn<decltype(&T::BeginFrame)>(HOOK_BEGIN_FRAME);
    if constexpr (requires { &T::FixedStep; })
        hooks &= Detail::UnlessSystemOwn<decltype(&T::FixedStep)>(HOOK_FIXED_STEP);
    if constexpr (requires { &T::Animate; })
        hooks &= Detail::UnlessSystemOwn<decltype(&T::Animate)>(HOOK_ANIMATE);
    if constexpr (requires { &T::Render; })
        hooks &= Detail::UnlessSystemOwn<decltype(&T::Render)>(HOOK_RENDER);
    if constexpr (requires { &T::EndFrame; })
        hooks &= Detail::UnlessSystemOwn<decltype(&T::EndFrame)>(HOOK_END_FRAME);
    return hooks;
}

} // namespace Engine
