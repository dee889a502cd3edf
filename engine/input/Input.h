// What the game reads of touches, the mouse, keys and pad buttons in the current frame, and the injection
// calls with which tests and the autoplay bot play as a finger would. Reads the current runtime's input
// system; with no runtime every query reads as nothing pressed.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include <vector>

namespace Engine {

class InputState;

class Input {
public:
    /// The whole of this frame's state, for code that asks it many questions in a row; an empty state
    /// without an input system. Valid until the next frame starts.
    static const InputState& state();

    static int touchCount();
    /// The touch at this index in this frame; an empty touch (finger id -1) when out of range.
    static Touch GetTouch(int index);
    /// This frame's touches, oldest first; valid until the next frame starts.
    static const std::vector<Touch>& touches();

    /// Held now, pressed this frame, released this frame (0 primary, 1 secondary, 2 middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Pixels, origin bottom-left, y up.
    static Vector2 mousePosition();
    /// Wheel movement this frame; y > 0 scrolls up.
    static Vector2 mouseScrollDelta();

    /// Held now, went down this frame, went up this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Gamepad buttons (PadButton) of any pad: held now, pressed this frame, released this frame.
    static bool GetPadButton(int button);
    static bool GetPadButtonDown(int button);
    static bool GetPadButtonUp(int button);
    /// The back key (Escape, the phone's back key, or a pad's B or Back button) went down this frame.
    static bool backKeyDown();

    /// Pads by slot (0 is the first plugged in): plugged in, buttons held / down / up this frame, axes.
    static bool padConnected(int pad);
    static int padCount();
    /// A PadButton of the pad in this slot.
    static bool GetPadButton(int pad, int button);
    static bool GetPadButtonDown(int pad, int button);
    static bool GetPadButtonUp(int pad, int button);
    /// Sticks -1..1 (y > 0 up), triggers 0..1; 0 for a pad that is not plugged in.
    static float GetPadAxis(int pad, PadAxis axis);
    /// The kind of device of the latest press, touch or deliberate stick move.
    static InputDevice lastDevice();

    /// Queues a neutral event as if a device had sent it; input events take effect at the start of the
    /// next frame, focus, pause and quit at once.
    static void Inject(const InputEvent& event);
    static void InjectTouchDown(int fingerId, Vector2 position);
    static void InjectTouchMove(int fingerId, Vector2 position);
    static void InjectTouchUp(int fingerId, Vector2 position);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButton(int button, bool pressed);
    static void InjectMouseWheel(Vector2 delta);
    static void InjectKey(KeyCode key, bool pressed);
    static void InjectPadConnected(int pad, bool connected);
    static void InjectPadButton(int pad, int button, bool pressed);
    static void InjectPadAxis(int pad, PadAxis axis, float value);
};

} // namespace Engine
