// The frame's input stage and the application's state: owns the input core, polls the SDL backend
// when it is installed (a window is open), and turns focus, pause and quit events into notifications to
// every component. Headless runs poll nothing; tests and the autoplay bot submit neutral events.
#pragma once
#include "engine/base/Event.h"
#include "engine/core/System.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"
#include "engine/input/SdlInput.h"
#include <functional>
#include <string>

namespace Engine {

class InputSystem : public System {
public:
    /// Runs before every other system, so the whole frame sees this frame's input.
    int order() const override { return -100; }
    /// Polls SDL when the backend is installed, then starts the input frame. F11 or Alt+Enter toggles
    /// full screen when a window is open.
    void BeginFrame() override;

    /// Takes one neutral event. Touches, buttons and keys wait for the start of the next frame; focus,
    /// pause and quit reach every component at once.
    void Submit(const InputEvent& event);

    const InputState& state() const { return mState; }
    SdlInput& sdl() { return mSdl; }

    bool focused() const { return mFocused; }
    bool paused() const { return mPaused; }
    bool quitting() const { return mQuitting; }
    /// Raised after the components have been told; the argument is the new state.
    Event<bool>& focusChanged() { return mFocusChanged; }
    Event<bool>& pauseChanged() { return mPauseChanged; }
    /// Loses focus first (so the saves that hang on it run), then asks the runtime to stop after this
    /// frame. `reason` says who asked ("quit": the game, "window": the window or the system, "script").
    /// Later calls do nothing.
    void Quit(std::string reason = "quit");
    /// The reason of the first Quit; empty while not quitting.
    const std::string& quitReason() const { return mQuitReason; }

    struct Resolution {
        int width = 1280;
        int height = 720;
        float dpi = 96.0f;
    };
    /// The screen reported while no window is open.
    const Resolution& headlessResolution() const { return mHeadless; }
    void SetHeadlessResolution(const Resolution& resolution) { mHeadless = resolution; }

    /// Opens an address that has passed the http/https check; replaceable at the platform boundary.
    using UrlOpener = std::function<bool(const std::string&)>;
    const UrlOpener& urlOpener() const { return mUrlOpener; }
    void SetUrlOpener(UrlOpener opener) { mUrlOpener = std::move(opener); }

    /// F11 went down, or Return (or keypad Enter) went down while an Alt key is held.
    static bool WantsFullscreenToggle(const InputState& state);

private:
    void SetFocus(bool focused);
    void SetPause(bool paused);

    InputState mState;
    SdlInput mSdl;
    Event<bool> mFocusChanged;
    Event<bool> mPauseChanged;
    Resolution mHeadless;
    UrlOpener mUrlOpener;
    std::string mQuitReason;
    bool mFocused = true;
    bool mPaused = false;
    bool mQuitting = false;
};

} // namespace Engine
