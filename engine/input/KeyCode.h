// Keys, mouse buttons and gamepad buttons as the game names them, independent of any backend's codes.
#pragma once

namespace Engine {

/// A key by its meaning. The phone's back key arrives as Escape.
enum class KeyCode : int {
    None = 0,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Home,
    End,
    PageUp,
    PageDown,
    KeypadEnter,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Count
};

inline constexpr int KEY_CODE_COUNT = static_cast<int>(KeyCode::Count);

/// Mouse button indices: 0 primary, 1 secondary, 2 middle, 3 and 4 the side buttons.
struct MouseButton {
    static constexpr int Left = 0;
    static constexpr int Right = 1;
    static constexpr int Middle = 2;
    static constexpr int Back = 3;
    static constexpr int Forward = 4;
    static constexpr int Count = 5;
};

/// Gamepad buttons in the layout of a common console pad: A is the bottom face button, B the right one.
struct PadButton {
    static constexpr int A = 0;
    static constexpr int B = 1;
    static constexpr int X = 2;
    static constexpr int Y = 3;
    static constexpr int Back = 4;
    static constexpr int Guide = 5;
    static constexpr int Start = 6;
    static constexpr int LeftStick = 7;
    static constexpr int RightStick = 8;
    static constexpr int LeftShoulder = 9;
    static constexpr int RightShoulder = 10;
    static constexpr int DPadUp = 11;
    static constexpr int DPadDown = 12;
    static constexpr int DPadLeft = 13;
    static constexpr int DPadRight = 14;
    static constexpr int Misc1 = 15;
    static constexpr int Paddle1 = 16;
    static constexpr int Paddle2 = 17;
    static constexpr int Paddle3 = 18;
    static constexpr int Paddle4 = 19;
    static constexpr int Touchpad = 20;
    static constexpr int Count = 21;
};

/// Readable name of a key ("Escape", "A", "F11"); "None" for values out of range.
const char* KeyCodeName(KeyCode key);

} // namespace Engine
