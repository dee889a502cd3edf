/*
 * Walks a parsed script with one cursor, mNext, as game time passes. BeginFrame plays the commands
 * that are due: Play builds the SDL events a device would send, has the SDL input translate them
 * to neutral events and submits those to the input system. A shot ends the playing for that frame,
 * and a quit is left at the cursor for EndFrame. Commands are taken only from the front, so one
 * that waits holds back those behind it.
 */
#include "engine/input/InputScriptPlayer.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/video/Window.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

using Kind = ScriptCommand::Kind;

// The script's own touch device, and the finger a tap uses so that it never meets a scripted finger.
constexpr SDL_TouchID SCRIPT_TOUCH_DEVICE = 1;
// The script parser refuses negative finger numbers, so no scripted finger can have this id.
constexpr SDL_FingerID TAP_FINGER = -1;

// A fraction of the window as SDL's mouse coordinates (whole window points from the top-left).
int Points(float fraction, int size) {
    // In a window 1280 wide, 0.5 gives 640, and 1.0 gives 1280, which is clamped to 1279. The
    // inner max keeps the clamp's upper bound from falling below its lower one when the size is 0.
    return std::clamp(static_cast<int>(std::floor(fraction * static_cast<float>(size))), 0,
                      std::max(0, size - 1));
}

// Takes no window metrics, unlike the mouse events: SDL gives finger positions as fractions from
// the top-left, just as the script does.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = SCRIPT_TOUCH_DEVICE;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    return e;
}

SDL_Event MouseButtonEvent(bool down, int button, const ScriptCommand& c, const SdlInput::Metrics& m) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // SDL marks mouse events made from touches with a special id here; 0 keeps this one an event
    // of a real mouse.
    e.button.which = 0;
    e.button.button = static_cast<Uint8>(button == MouseButton::Right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = Points(c.x, m.windowWidth);
    e.button.y = Points(c.y, m.windowHeight);
    return e;
}

SDL_Event MouseMotionEvent(const ScriptCommand& c, const SdlInput::Metrics& m) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = Points(c.x, m.windowWidth);
    e.motion.y = Points(c.y, m.windowHeight);
    return e;
}

// Modifiers and the repeat flag stay 0: the event is a first press, and holding Shift by script
// does not mark other keys as shifted.
SDL_Event KeyEvent(bool down, const ScriptCommand& c) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = c.key;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(c.scancode);
    return e;
}

// The pad id is left at 0, so scripted buttons all come from the same pad.
SDL_Event PadEvent(bool down, int button) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

} // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script) : mScript(std::move(script)) {}

// The finished() test comes first because it guards the index into the commands.
bool InputScriptPlayer::Due() const {
    // A small tolerance: a command at 0.5 s is due in the frame whose clock reads 0.5 after summing
    // thirty frame times.
    return !finished() && mScript.commands()[mNext].time <= Time::state().unscaledTime + 1e-6;
}

void InputScriptPlayer::BeginFrame() {
    Runtime* rt = Runtime::current();
    if (!rt) return;
    InputSystem& input = rt->GetSystem<InputSystem>();
    // A due quit stops the loop without moving the cursor, so that EndFrame finds it after the
    // input before it has had its frame.
    while (Due() && mScript.commands()[mNext].kind != Kind::Quit) {
        const ScriptCommand& c = mScript.commands()[mNext++];
        if (c.kind == Kind::Shot) {
            // Input after a shot at the same time waits for the next frame, so the shot shows the
            // frame before it.
            Window::CaptureNextFrame(c.file);
            return;
        }
        Play(c, input);
    }
}

void InputScriptPlayer::EndFrame() {
    // Done before the quit, and without needing a runtime, so that failures known by now are
    // counted even in the frame that ends the run.
    for (const std::string& file : Window::TakeUnwrittenCaptures()) {
        ++mFailedShots;
        Log::Error("input script: could not write the shot " + file);
    }
    Runtime* rt = Runtime::current();
    // Only the command at the cursor counts. With a shot and a quit both at 2 s, BeginFrame takes
    // the shot and the quit follows in the same frame. With a tap between them the cursor rests on
    // the tap, so tap and quit both wait for the next frame.
    if (rt && Due() && mScript.commands()[mNext].kind == Kind::Quit) {
        // Moved on before quitting, so the quit is asked for once even if more frames run.
        ++mNext;
        rt->GetSystem<InputSystem>().Quit("script");
    }
}

void InputScriptPlayer::Play(const ScriptCommand& c, InputSystem& input) {
    const SdlInput::Metrics metrics = SdlInput::CurrentMetrics(input);
    std::vector<InputEvent> out;
    auto send = [&](const SDL_Event& e) { input.sdl().Translate(e, metrics, out); };
    switch (c.kind) {
    case Kind::TouchDown:
        send(FingerEvent(SDL_FINGERDOWN, c.finger, c.x, c.y));
        break;
    case Kind::TouchMove:
        send(FingerEvent(SDL_FINGERMOTION, c.finger, c.x, c.y));
        break;
    case Kind::TouchUp:
        send(FingerEvent(SDL_FINGERUP, c.finger, c.x, c.y));
        break;
    case Kind::Tap:
        send(FingerEvent(SDL_FINGERDOWN, TAP_FINGER, c.x, c.y));
        // Sent together with the press, yet the game sees both: InputState does not let a touch
        // end in the frame it began and keeps the lift for the next.
        send(FingerEvent(SDL_FINGERUP, TAP_FINGER, c.x, c.y));
        break;
    case Kind::Key:
    case Kind::KeyDown:
    case Kind::KeyUp:
        // Key passes both tests and sends press and release; KeyDown and KeyUp each pass one.
        if (c.kind != Kind::KeyUp) send(KeyEvent(true, c));
        if (c.kind != Kind::KeyDown) send(KeyEvent(false, c));
        break;
    case Kind::MouseDown:
    case Kind::MouseUp:
        send(MouseButtonEvent(c.kind == Kind::MouseDown, c.button, c, metrics));
        break;
    case Kind::MouseMove:
        send(MouseMotionEvent(c, metrics));
        break;
    case Kind::Pad:
        send(PadEvent(true, c.button));
        send(PadEvent(false, c.button));
        break;
    case Kind::Shot:
    case Kind::Quit:
        return; // frame events, not input: see BeginFrame and EndFrame
    }
    for (const InputEvent& e : out)
        input.Submit(e);
}

} // namespace Engine
