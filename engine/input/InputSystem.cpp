/*
 * Feeds SDL's events into the queued input state and tells the runtime and listeners about focus,
 * pause and quit. BeginFrame polls before it calls NewFrame, so what is polled now already counts
 * in this frame. Submit queues input for that step but acts on focus, pause and quit at once. Once
 * mQuitting is set, focus and pause no longer change.
 */
#include "engine/input/InputSystem.h"
#include "engine/core/Runtime.h"
#include "engine/video/Window.h"

namespace Engine {

void InputSystem::BeginFrame() {
    if (SdlInput::installed()) mSdl.Poll(*this);
    mState.NewFrame();
    if (Window::isOpen() && WantsFullscreenToggle(mState)) Window::SetFullscreen(!Window::fullscreen());
}

void InputSystem::Submit(const InputEvent& e) {
    switch (e.type) {
    case InputEventType::Focus:
        mState.AddEvent(e);
        SetFocus(e.down);
        return;
    case InputEventType::Pause:
        SetPause(e.down);
        return;
    case InputEventType::Quit:
        Quit("window");
        return;
    default:
        mState.AddEvent(e);
        return;
    }
}

void InputSystem::SetFocus(bool focused) {
    if (mFocused == focused || mQuitting) return;
    mFocused = focused;
    if (Runtime* rt = Runtime::current()) rt->SendApplicationFocus(focused);
    mFocusChanged.Invoke(focused);
}

void InputSystem::SetPause(bool paused) {
    if (mPaused == paused || mQuitting) return;
    mPaused = paused;
    if (Runtime* rt = Runtime::current()) rt->SendApplicationPause(paused);
    mPauseChanged.Invoke(paused);
}

void InputSystem::Quit(std::string reason) {
    if (mQuitting) return;
    // Must run before mQuitting is set, because SetFocus returns early while quitting and the
    // components would never hear of the loss.
    SetFocus(false);
    mQuitting = true;
    mQuitReason = std::move(reason);
    if (Runtime* rt = Runtime::current()) rt->RequestQuit();
}

bool InputSystem::WantsFullscreenToggle(const InputState& s) {
    if (s.GetKeyDown(KeyCode::F11)) return true;
    const bool alt = s.GetKey(KeyCode::LeftAlt) || s.GetKey(KeyCode::RightAlt);
    return alt && (s.GetKeyDown(KeyCode::Return) || s.GetKeyDown(KeyCode::KeypadEnter));
}

} // namespace Engine
