// The neutral input events that every backend produces (the SDL backend, tests, the autoplay bot). The
// input core only ever sees these; positions are already pixels with the origin bottom-left and y up.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/input/KeyCode.h"

namespace Engine {

enum class InputEventType {
    TouchDown,
    TouchMove,
    TouchUp,
    MouseButton,
    MouseMove,
    MouseWheel,
    Key,
    PadButton,
    Focus,
    Pause,
    Quit
};

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    /// Finger id (touches), button index (mouse and pad buttons) or KeyCode value (keys).
    int code = 0;
    /// Pixels for touches and mouse moves; the scroll amount for the wheel (y > 0 scrolls up).
    Vector2 position;
    /// Pressed for buttons and keys, focused for focus, paused for pause.
    bool down = false;

    static InputEvent TouchDown(int fingerId, Vector2 pos) {
        return {InputEventType::TouchDown, fingerId, pos, true};
    }
    static InputEvent TouchMove(int fingerId, Vector2 pos) {
        return {InputEventType::TouchMove, fingerId, pos, true};
    }
    static InputEvent TouchUp(int fingerId, Vector2 pos) {
        return {InputEventType::TouchUp, fingerId, pos, false};
    }
    static InputEvent MouseButton(int button, bool pressed) {
        return {InputEventType::MouseButton, button, {}, pressed};
    }
    static InputEvent MouseMove(Vector2 pos) { return {InputEventType::MouseMove, 0, pos, false}; }
    static InputEvent MouseWheel(Vector2 delta) { return {InputEventType::MouseWheel, 0, delta, false}; }
    static InputEvent Key(KeyCode key, bool pressed) {
        return {InputEventType::Key, static_cast<int>(key), {}, pressed};
    }
    static InputEvent PadButton(int button, bool pressed) {
        return {InputEventType::PadButton, button, {}, pressed};
    }
    static InputEvent Focus(bool focused) { return {InputEventType::Focus, 0, {}, focused}; }
    static InputEvent Pause(bool paused) { return {InputEventType::Pause, 0, {}, paused}; }
    static InputEvent Quit() { return {InputEventType::Quit, 0, {}, false}; }
};

} // namespace Engine
