// The window as the player left it: its size and full screen are kept in the stored settings at the end
// of a windowed run and come back in the next one, unless the command line asks for a window.
#pragma once
#include "engine/video/Window.h"

namespace Engine {

class WindowMemory {
public:
    static constexpr const char* WIDTH_KEY = "window_width";
    static constexpr const char* HEIGHT_KEY = "window_height";
    static constexpr const char* FULLSCREEN_KEY = "window_fullscreen";

    /// The stored window over these settings; stored sizes below the minimum or above 16384 are
    /// ignored (the settings' size stays).
    static void Restore(WindowSettings& settings);
    /// Stores the open window's size (while not full screen, the size it returns to) and full screen.
    static void Remember();
};

} // namespace Engine
