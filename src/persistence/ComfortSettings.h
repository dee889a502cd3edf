// The player's comfort choices, kept in stored settings and read wherever they apply:
// - "comfort_reduce_motion": no light flashes, gentler particle bursts, curtains that fade instead of
//   sliding; on at the first start when the system asks for reduced motion;
// - "comfort_large_text": menus and panels set their texts larger;
// - "comfort_hold_toggle": a tap on a half of the field holds it until the next tap there.
// Each change is stored at once and committed with the next save.
#pragma once
#include "engine/base/Event.h"

namespace Plonkett::Core {

class ComfortSettings {
public:
    static constexpr const char* REDUCE_MOTION_KEY = "comfort_reduce_motion";
    static constexpr const char* LARGE_TEXT_KEY = "comfort_large_text";
    static constexpr const char* HOLD_TOGGLE_KEY = "comfort_hold_toggle";
    /// How much larger texts are set with large text on.
    static constexpr float LARGE_TEXT_SCALE = 1.25f;
    /// Particle bursts keep this share of their particles and speed with reduced motion.
    static constexpr float GENTLE_BURST_COUNT = 0.4f;
    static constexpr float GENTLE_BURST_SPEED = 0.6f;

    static bool ReduceMotion();
    static bool LargeText();
    static bool HoldToggle();
    static void SetReduceMotion(bool on);
    static void SetLargeText(bool on);
    static void SetHoldToggle(bool on);

    /// Stores the system's motion preference as the first choice when none is stored, and applies the
    /// stored choices to the engine (particle bursts). Called once the store is open.
    static void Init();
    /// 1 for text at its normal size, LARGE_TEXT_SCALE with large text on.
    static float TextScale() { return LargeText() ? LARGE_TEXT_SCALE : 1.0f; }

    /// Raised after any of the choices changes.
    static Engine::Event<>& OnChanged();
};

} // namespace Plonkett::Core
