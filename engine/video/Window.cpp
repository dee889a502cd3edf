#include "engine/video/Window.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include <SDL.h>
#include <cstdlib>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <vector>

#ifdef __EMSCRIPTEN__
EM_JS(void, plonkett_page_fullscreen, (int on), {
    if (Module.plonkettFullscreen) Module.plonkettFullscreen(!!on);
});
#endif

namespace Engine {

namespace {
SDL_Window* sWindow = nullptr;
SDL_Renderer* sRenderer = nullptr;
std::string sLastError;
bool sFullscreen = false;

std::vector<std::string> sCaptures;
std::vector<std::string> sUnwritten;
Window::FrameObserver sFrameObserver;
std::vector<unsigned char> sObservedPixels;

} // namespace

bool Window::Open(const WindowSettings& s) {
    if (sWindow) return true;
    if (s.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The window surface stays in memory; otherwise SDL backs it with a GL texture for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // A dock matches a window to its desktop entry by these. SDL 2.26 reads them from the environment,
    // where a player's own setting wins.
    if (!s.appId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", s.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", s.appId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        sLastError = SDL_GetError();
        return false;
    }
    // Pads are a bonus: a system without controller support still plays with keys, mouse and touch.
    if (!s.offscreen && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("No game controller support: ") + SDL_GetError());
    // Before the window exists: setting SDL's event filter drops the events already queued.
    SdlInput::Install();
    // With no display SDL falls back to its offscreen driver; a windowed run that did not ask for
    // it has no screen to show on.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!s.offscreen && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcmp(asked, driver) == 0)) {
        sLastError = "no video device found";
        SdlInput::Uninstall();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // In memory, asked for or because the environment names the offscreen driver: the software renderer
    // (a GL context there leaks inside the driver on every frame) and a window surface without GL.
    const bool inMemory = s.offscreen || (driver && SDL_strcmp(driver, "offscreen") == 0);
    if (inMemory) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.offscreen) flags = SDL_WINDOW_HIDDEN;
    if (s.fullscreen && !s.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sWindow = SDL_CreateWindow("Plonkett", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                               flags);
    if (!sWindow) {
        sLastError = SDL_GetError();
        SdlInput::Uninstall();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    Uint32 rflags = SDL_RENDERER_SOFTWARE;
    if (!inMemory) rflags = SDL_RENDERER_ACCELERATED | (s.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u);
    sRenderer = SDL_CreateRenderer(sWindow, -1, rflags);
    if (!sRenderer && !inMemory) sRenderer = SDL_CreateRenderer(sWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!sRenderer) {
        sLastError = SDL_GetError();
        Close();
        return false;
    }
    sFullscreen = s.fullscreen && !s.offscreen;
    if (!s.offscreen) SDL_SetWindowMinimumSize(sWindow, s.minWidth, s.minHeight);
    SDL_SetRenderDrawColor(sRenderer, 12, 14, 24, 255);
    SDL_RenderClear(sRenderer);
    // Window events are polled by the input system; the render system presents the frames.
    if (Runtime* rt = Runtime::current()) rt->GetSystem<InputSystem>();
    return true;
}

void Window::Close() {
    SdlInput::Uninstall();
    if (sRenderer) SDL_DestroyRenderer(sRenderer);
    if (sWindow) SDL_DestroyWindow(sWindow);
    if (sWindow) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    sRenderer = nullptr;
    sWindow = nullptr;
}

bool Window::isOpen() {
    return sWindow != nullptr;
}
std::string Window::lastError() {
    return sLastError;
}
void* Window::nativeWindow() {
    return sWindow;
}
void* Window::nativeRenderer() {
    return sRenderer;
}

int Window::width() {
    int w = 0, h = 0;
    if (sRenderer) SDL_GetRendererOutputSize(sRenderer, &w, &h);
    return w;
}

int Window::height() {
    int w = 0, h = 0;
    if (sRenderer) SDL_GetRendererOutputSize(sRenderer, &w, &h);
    return h;
}

float Window::dpi() {
    float ddpi = 96.0f;
    if (sWindow && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(sWindow), &ddpi, nullptr, nullptr) != 0)
        ddpi = 96.0f;
    return ddpi;
}

void Window::SetFullscreen(bool fullscreen) {
    if (!sWindow) return;
#ifdef __EMSCRIPTEN__
    // The whole page goes full screen, asked for at once while the player's tap still counts (SDL's own
    // request waits for the next input event and takes only the canvas); the page locks landscape too.
    plonkett_page_fullscreen(fullscreen ? 1 : 0);
#else
    if (SDL_SetWindowFullscreen(sWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        sFullscreen = fullscreen;
#endif
}

bool Window::fullscreen() {
#ifdef __EMSCRIPTEN__
    // The player or the browser may leave full screen at any time, and a request may be refused: the
    // document is the one to ask.
    return sWindow && EM_ASM_INT({
                          return document.fullscreenElement || document.webkitFullscreenElement ? 1 : 0;
                      }) != 0;
#else
    return sFullscreen;
#endif
}

void Window::GetWindowSize(int& width, int& height) {
    width = height = 0;
    if (sWindow) SDL_GetWindowSize(sWindow, &width, &height);
}

bool Window::isHidden() {
    return sWindow && (SDL_GetWindowFlags(sWindow) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool Window::hasTouchScreen() {
    return SDL_GetNumTouchDevices() > 0;
}

double Window::refreshRate() {
    SDL_DisplayMode mode{};
    if (!sWindow || SDL_GetWindowDisplayMode(sWindow, &mode) != 0) return 0.0;
    return mode.refresh_rate > 0 ? static_cast<double>(mode.refresh_rate) : 0.0;
}

bool Window::SetIcon(const std::string& pngPath) {
    if (!sWindow || pngPath.empty()) return false;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(pngPath.c_str(), &w, &h, &channels, 4);
    if (!pixels) return false;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (icon) {
        SDL_SetWindowIcon(sWindow, icon);
        SDL_FreeSurface(icon);
    }
    stbi_image_free(pixels);
    return icon != nullptr;
}

bool Window::SaveScreenshot(const std::string& path) {
    if (!sRenderer) return false;
    int w = width(), h = height();
    if (w <= 0 || h <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    if (SDL_RenderReadPixels(sRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4) != 0) {
        Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    // The pixels are the same at any level; the default level spends most of a short run compressing.
    stbi_write_png_compression_level = 1;
    return stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
}

void Window::CaptureNextFrame(std::string path) {
    sCaptures.push_back(std::move(path));
}

void Window::SetFrameObserver(FrameObserver observer) {
    sFrameObserver = std::move(observer);
    if (!sFrameObserver) std::vector<unsigned char>().swap(sObservedPixels);
}

void Window::WriteCaptures() {
    if (sFrameObserver && sRenderer) {
        const int w = width(), h = height();
        sObservedPixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
        if (w > 0 && h > 0 &&
            SDL_RenderReadPixels(sRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, sObservedPixels.data(),
                                 w * 4) == 0)
            sFrameObserver(sObservedPixels.data(), w, h);
    }
    for (const std::string& path : sCaptures)
        if (!SaveScreenshot(path)) sUnwritten.push_back(path);
    sCaptures.clear();
}

std::vector<std::string> Window::TakeUnwrittenCaptures() {
    std::vector<std::string> out = std::move(sUnwritten);
    sUnwritten.clear();
    out.insert(out.end(), sCaptures.begin(), sCaptures.end());
    sCaptures.clear();
    return out;
}

} // namespace Engine
