/*
 * Static front for the current runtime's InputSystem, plus the checks made before a web address is
 * opened. State queries look the system up without creating it and fall back to defaults, while
 * subscribing, quitting and setting an opener create it when needed. OpenURL validates first, then
 * tries the runtime's own opener, and turns to SDL only when a window is open.
 */
#include "engine/input/Application.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/video/Window.h"
#include <algorithm>
#include <cctype>

namespace Engine {

namespace {
// Creates the system on first use; null only when no runtime is current.
InputSystem* Current() {
    Runtime* rt = Runtime::current();
    return rt ? &rt->GetSystem<InputSystem>() : nullptr;
}

/// Reads without creating the system (see Input.cpp).
const InputSystem* Existing() {
    Runtime* rt = Runtime::current();
    return rt ? rt->FindSystem<InputSystem>() : nullptr;
}

Event<bool>& Placeholder() {
    // One static event serves both focus and pause, so the returned reference stays valid without
    // a runtime.
    static Event<bool> placeholder;
    return placeholder;
}

// The prefix must be given in lower case, as only the text is folded. The cast keeps negative char
// values out of tolower, where they are undefined.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char c) { return p == std::tolower(static_cast<unsigned char>(c)); });
}
} // namespace

bool Application::isFocused() {
    const InputSystem* s = Existing();
    return s ? s->focused() : true;
}

bool Application::isPaused() {
    const InputSystem* s = Existing();
    return s && s->paused();
}

Event<bool>& Application::focusChanged() {
    InputSystem* s = Current();
    return s ? s->focusChanged() : Placeholder();
}

Event<bool>& Application::pauseChanged() {
    InputSystem* s = Current();
    return s ? s->pauseChanged() : Placeholder();
}

void Application::Quit() {
    if (InputSystem* s = Current()) s->Quit();
}

bool Application::IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    // A rest of "host/path" gives 4 and the host "host"; "/path" gives 0, an empty host, and is
    // refused. With no delimiter the whole rest is the host.
    const size_t hostEnd = rest.find_first_of("/?#");
    if (rest.substr(0, hostEnd).empty()) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, so that bytes of 0x80 and above are not taken for control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("OpenURL refused an address that is not http or https: " + std::string(url));
        return false;
    }
    const std::string address(url);
    const InputSystem* s = Existing();
    // Asked before the window check, so a replaced opener also works in headless runs; its result
    // is returned as it is.
    if (s && s->urlOpener()) return s->urlOpener()(address);
    if (!Window::isOpen()) {
        Log::Info("OpenURL: no window, not opening " + address);
        return false;
    }
    if (!SdlInput::OpenUrl(address)) {
        Log::Error("OpenURL could not open " + address);
        return false;
    }
    return true;
}

// Without a current runtime the opener is dropped.
void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    if (InputSystem* s = Current()) s->SetUrlOpener(std::move(opener));
}

} // namespace Engine
