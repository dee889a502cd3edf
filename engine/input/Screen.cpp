/*
 * Answers size and dpi from the window while one is open, otherwise from the resolution held by
 * the current runtime's InputSystem. SetHeadlessResolution writes that same value, so it stays
 * hidden until no window is open. Full screen always goes to Window.
 */
#include "engine/input/Screen.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/video/Window.h"
#include <fmt/format.h>

namespace Engine {

namespace {
// Without a runtime or an InputSystem this falls back to the struct's defaults, 1280 x 720 at 96
// dpi.
InputSystem::Resolution Headless() {
    Runtime* rt = Runtime::current();
    const InputSystem* system = rt ? rt->FindSystem<InputSystem>() : nullptr;
    return system ? system->headlessResolution() : InputSystem::Resolution{};
}
} // namespace

int Screen::width() {
    return Window::isOpen() ? Window::width() : Headless().width;
}

int Screen::height() {
    return Window::isOpen() ? Window::height() : Headless().height;
}

void Screen::GetSize(int& width, int& height) {
    if (Window::isOpen()) {
        width = Window::width();
        height = Window::height();
        return;
    }
    const InputSystem::Resolution r = Headless();
    width = r.width;
    height = r.height;
}

float Screen::dpi() {
    return Window::isOpen() ? Window::dpi() : Headless().dpi;
}

bool Screen::fullScreen() {
    return Window::fullscreen();
}

void Screen::SetFullScreen(bool fullScreen) {
    Window::SetFullscreen(fullScreen);
}

void Screen::SetHeadlessResolution(int width, int height, float dpi) {
    // The negated test also refuses a NaN dpi, which dpi <= 0 would let through.
    if (width < 1 || height < 1 || !(dpi > 0.0f)) {
        Log::Error(fmt::format("Screen: refused headless resolution {} x {} at {} dpi", width, height, dpi));
        return;
    }
    if (Runtime* rt = Runtime::current())
        rt->GetSystem<InputSystem>().SetHeadlessResolution({width, height, dpi});
}

} // namespace Engine
