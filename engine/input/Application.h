// The application as the game sees it: focus and pause (each component also gets OnApplicationFocus and
// OnApplicationPause), quitting, and opening web addresses. Reads the current runtime's input system.
#pragma once
#include "engine/base/Event.h"
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Application {
public:
    /// False from a loss of focus (window in the background, phone app suspended, quitting) until it
    /// comes back.
    static bool isFocused();
    static bool isPaused();
    /// Raised with the new state after every component has been told. Subscriptions belong to the
    /// current runtime; with none they go to a placeholder that is never raised.
    static Event<bool>& focusChanged();
    static Event<bool>& pauseChanged();

    /// Delivers a loss of focus first, as a phone does before it stops an app, then ends the run after
    /// the current frame.
    static void Quit();

    /// Opens an http or https address with the system's opener; anything else is refused with an error
    /// in the log. Headless runs open nothing. False when nothing was opened.
    static bool OpenURL(std::string_view url);
    /// An http:// or https:// address (either case) with a host and no spaces or control characters.
    static bool IsOpenableUrl(std::string_view url);
    /// Replaces the system's opener for the current runtime (tests); an empty function restores it.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
};

} // namespace Engine
