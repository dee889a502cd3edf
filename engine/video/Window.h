// The game's one window and its SDL renderer. Offscreen runs (screenshots) use the software renderer
// on SDL's offscreen video driver, so they work without a display.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Hidden window on the offscreen driver with the software renderer.
    bool offscreen = false;
    /// Waits for the display's refresh when presenting (hardware renderer only).
    bool vsync = true;
    /// The window cannot be made smaller than this (points).
    int minWidth = 640;
    int minHeight = 360;
    /// The window's X11 class and Wayland app id (the desktop entry's id); SDL's own when empty.
    std::string appId;
};

class Window {
public:
    /// Opens the window and registers its frame system with the current runtime; false on failure.
    static bool Open(const WindowSettings& settings);
    static void Close();
    static bool isOpen();
    static std::string lastError();
    /// Drawable size in pixels.
    static int width();
    static int height();
    static float dpi();
    static void SetFullscreen(bool fullscreen);
    static bool fullscreen();
    /// Size in window points (what a player resizes), or 0 x 0 when closed.
    static void GetWindowSize(int& width, int& height);
    /// Minimised or hidden: nothing the player could see.
    static bool isHidden();
    /// A touch screen is attached (a phone, a tablet, a touch laptop).
    static bool hasTouchScreen();
    /// Refresh rate of the window's display in Hz; 0 when closed or unknown.
    static double refreshRate();
    /// Sets the window's icon from a PNG file; false (and the icon unchanged) when it cannot be read.
    static bool SetIcon(const std::string& pngPath);
    /// Writes the current frame as PNG; false when there is no window or the file can't be written.
    static bool SaveScreenshot(const std::string& path);
    /// Asks for a PNG of the next frame the window presents, read back just before it is presented
    /// (after presenting, a hardware renderer's buffer holds nothing defined).
    static void CaptureNextFrame(std::string path);
    /// Writes the captures asked for; the SDL render backend calls it right before presenting.
    static void WriteCaptures();
    /// The captures asked for that were not written since the last call: the write failed, or no
    /// window presented a frame.
    static std::vector<std::string> TakeUnwrittenCaptures();
    /// Called with every frame's RGBA8 pixels (rows top first, `width` * 4 bytes apart) right before it
    /// is presented; empty stops it. For checks that watch every frame (the flash check).
    using FrameObserver = std::function<void(const uint8_t* rgba, int width, int height)>;
    static void SetFrameObserver(FrameObserver observer);
    /// The SDL_Window* and SDL_Renderer* for backends; null when closed.
    static void* nativeWindow();
    static void* nativeRenderer();
};

} // namespace Engine
