// Gamepad buttons by their place on a standard pad, independent of any backend's codes. The left
// stick arrives as the D-pad buttons, so menus read one set of directions.
#pragma once

namespace Engine {

enum class PadButton : int {
    A = 0,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};
inline constexpr int PAD_BUTTON_COUNT = static_cast<int>(PadButton::Count);

/// Readable name ("A", "DPadUp"); "None" for values out of range.
const char* PadButtonName(PadButton button);

} // namespace Engine
