// Keys and mouse buttons as the game names them, independent of any backend's codes.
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

/// Readable name of a key ("Escape", "A", "F11"); "None" for values out of range.
const char* KeyCodeName(KeyCode key);

} // namespace Engine
