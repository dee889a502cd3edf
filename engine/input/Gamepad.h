// Game controllers beside the PadButton numbers of KeyCode.h: sticks and triggers, pad slots, and the
// kinds of device a player can use.
#pragma once
#include "engine/input/KeyCode.h"

namespace Engine {

/// Sticks read -1..1 with y > 0 pointing up; triggers read 0..1.
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr int PAD_BUTTON_COUNT = PadButton::Count;
inline constexpr int PAD_AXIS_COUNT = static_cast<int>(PadAxis::Count);
/// Pads are numbered by slot, the lowest free one when a pad is plugged in.
inline constexpr int MAX_PADS = 4;

/// The kind of device that sent the latest press or move; hints and prompts follow it.
enum class InputDevice { None, Touch, Mouse, Keyboard, Gamepad };

/// Readable name of a PadButton ("A", "DPadUp"); "None" out of range.
const char* PadButtonName(int button);

} // namespace Engine
