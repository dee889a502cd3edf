// The screen the game draws on: the window's drawable size in pixels (not points, so high-density
// screens report their real resolution), its dots per inch, and full screen. Headless runs report a
// resolution of their own.
#pragma once

namespace Engine {

class Screen {
public:
    /// Pixels; the headless resolution when no window is open (1280 x 720 unless set).
    static int width();
    static int height();
    /// Width and height with one look-up of the window or the headless resolution.
    static void GetSize(int& width, int& height);
    /// Dots per inch of the window's display; 96 when the system does not say.
    static float dpi();
    static bool fullScreen();
    /// Switches the window between full screen (desktop resolution) and windowed; no window, no effect.
    static void SetFullScreen(bool fullScreen);
    /// The size and dpi reported while no window is open, for the current runtime. Sizes below 1 are
    /// refused with an error.
    static void SetHeadlessResolution(int width, int height, float dpi = 96.0f);
};

} // namespace Engine
