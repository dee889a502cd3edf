/*
 * Carries the window's size and full-screen state between runs through PlayerPrefs.
 */
#include "engine/app/WindowMemory.h"
#include "engine/platform/PlayerPrefs.h"

namespace Engine {

namespace {
constexpr int MAX_SIZE = 16384;
}

void WindowMemory::Restore(WindowSettings& s) {
    const int w = PlayerPrefs::GetInt(WIDTH_KEY, 0);
    const int h = PlayerPrefs::GetInt(HEIGHT_KEY, 0);
    // A missing key reads as 0. Width and height are taken together or not at all, so one bad
    // value leaves both settings alone.
    if (w >= s.minWidth && h >= s.minHeight && w <= MAX_SIZE && h <= MAX_SIZE) {
        s.width = w;
        s.height = h;
    }
    // Independent of the size check; a missing key keeps the current setting.
    s.fullscreen = PlayerPrefs::GetInt(FULLSCREEN_KEY, s.fullscreen ? 1 : 0) != 0;
}

void WindowMemory::Remember() {
    if (!Window::isOpen()) return;
    PlayerPrefs::SetInt(FULLSCREEN_KEY, Window::fullscreen() ? 1 : 0);
    // A full-screen window's size is the screen's; the windowed size from before stays stored.
    if (Window::fullscreen()) return;
    int w = 0, h = 0;
    Window::GetWindowSize(w, h);
    if (w <= 0 || h <= 0) return;
    PlayerPrefs::SetInt(WIDTH_KEY, w);
    PlayerPrefs::SetInt(HEIGHT_KEY, h);
}

} // namespace Engine
