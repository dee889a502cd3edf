/*
 * Turns SDL events into neutral InputEvents and submits them to the InputSystem. Poll drains SDL's
 * queue, while Filter takes lifecycle events on the main thread as soon as SDL receives them. Both
 * go through Translate, which leaves pad events to TranslatePad. mFingers and mPads tie SDL's ids
 * to small ids across calls, so events have to be translated in the order they came.
 */
#include "engine/input/SdlInput.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/video/Window.h"
#include <SDL.h>
#include <algorithm>
#include <thread>

namespace Engine {

namespace {
bool sInstalled = false;
std::thread::id sMainThread;

bool IsLifecycle(Uint32 type) {
    return type == SDL_APP_TERMINATING || type == SDL_APP_WILLENTERBACKGROUND ||
           type == SDL_APP_DIDENTERBACKGROUND || type == SDL_APP_WILLENTERFOREGROUND ||
           type == SDL_APP_DIDENTERFOREGROUND;
}

// Runs when SDL receives the event, which on phones is before the system suspends us. Only on the main
// thread may it reach the components; elsewhere it stays in the queue for the next poll.
int SDLCALL Filter(void*, SDL_Event* e) {
    if (!IsLifecycle(e->type) || std::this_thread::get_id() != sMainThread) return 1;
    Runtime* rt = Runtime::current();
    InputSystem* found = rt ? rt->FindSystem<InputSystem>() : nullptr;
    // Returning 1 keeps the event in SDL's queue, so it is not lost when there is no InputSystem
    // to take it yet.
    if (!found) return 1;
    InputSystem& system = *found;
    std::vector<InputEvent> out;
    system.sdl().Translate(*e, SdlInput::CurrentMetrics(system), out);
    for (const InputEvent& ev : out)
        system.Submit(ev);
    // Returning 0 drops the event from the queue; otherwise Poll would translate and submit it a
    // second time.
    return 0;
}

// The range checks need digits, letters and F1 to F12 to run unbroken in both SDL's codes and
// KeyCode: SDLK_c is SDLK_a + 2, so it gives A + 2 = C. Reordering those KeyCode entries breaks
// the sums. A key not covered gives None, which Translate drops.
KeyCode MapKey(const SDL_Keysym& k) {
    if (k.scancode == SDL_SCANCODE_AC_BACK) return KeyCode::Escape;
    const SDL_Keycode s = k.sym;
    if (s >= SDLK_0 && s <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (s - SDLK_0));
    if (s >= SDLK_a && s <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDLK_a));
    if (s >= SDLK_F1 && s <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDLK_F1));
    switch (s) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

static_assert(PadButton::A == SDL_CONTROLLER_BUTTON_A &&
                  PadButton::DPadRight == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
                  PadButton::Count == SDL_CONTROLLER_BUTTON_MAX,
              "pad buttons keep SDL's numbering");

int MapButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    case SDL_BUTTON_X1:
        return MouseButton::Back;
    case SDL_BUTTON_X2:
        return MouseButton::Forward;
    default:
        return -1;
    }
}

// SDL's mouse coordinates are window points from the top-left; we report the centre of the pixel under
// the pointer, from the bottom-left.
Vector2 MousePixels(int x, int y, const SdlInput::Metrics& m) {
    const float sx =
        m.windowWidth > 0 ? static_cast<float>(m.pixelWidth) / static_cast<float>(m.windowWidth) : 1.0f;
    const float sy =
        m.windowHeight > 0 ? static_cast<float>(m.pixelHeight) / static_cast<float>(m.windowHeight) : 1.0f;
    // The half is added before scaling, to land on the middle of the point. With an 800 x 600
    // window drawn at 1600 x 1200, the point (10, 20) gives x = 10.5 * 2 = 21 and y = 1200 - 20.5
    // * 2 = 1159.
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(m.pixelHeight) - (static_cast<float>(y) + 0.5f) * sy};
}
} // namespace

// Finds the small id of an SDL finger, matching device and finger together. With create set, an
// unknown finger gets the lowest id not in use: if 0, 1 and 2 are down and 1 lifts, the next
// finger down becomes 1. Without it, an unknown finger gives -1.
int SdlInput::FingerId(int64_t touchId, int64_t fingerId, bool create) {
    for (const Finger& f : mFingers)
        if (f.touchId == touchId && f.fingerId == fingerId) return f.id;
    if (!create) return -1;
    int id = 0;
    while (std::any_of(mFingers.begin(), mFingers.end(), [id](const Finger& f) { return f.id == id; }))
        ++id;
    mFingers.push_back({touchId, fingerId, id});
    return id;
}

// Hands out the lowest free slot in the same way as FingerId, so a pad plugged in after slot 0 was
// freed takes slot 0.
int SdlInput::PadSlot(int32_t instanceId, bool create) {
    for (const Pad& p : mPads)
        if (p.instanceId == instanceId) return p.slot;
    if (!create) return -1;
    int slot = 0;
    while (std::any_of(mPads.begin(), mPads.end(), [slot](const Pad& p) { return p.slot == slot; }))
        ++slot;
    // A pad beyond the limit is not remembered, so a later event from it tries again and succeeds
    // once a slot is free.
    if (slot >= MAX_PADS) return -1;
    mPads.push_back({instanceId, slot});
    return slot;
}

namespace {
// Our PadButton numbers are SDL's (see the check above).
int MapPadButton(Uint8 b) {
    return b < PadButton::Count ? static_cast<int>(b) : -1;
}

// SDL's sticks point down for positive y; ours point up like the screen. Triggers run 0..32767.
float PadAxisValue(Uint8 axis, Sint16 raw) {
    // The clamp matters at the negative end: -32768 / 32767 is slightly below -1.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY ? -v : v;
}
} // namespace

int SdlInput::KnownOrNewPad(int32_t instanceId, std::vector<InputEvent>& out) {
    // Events of a pad that was never announced (scripted presses) make it known first.
    if (const int slot = PadSlot(instanceId, false); slot >= 0) return slot;
    const int slot = PadSlot(instanceId, true);
    // Goes out ahead of the caller's own event, so the pad is connected before its first button or
    // axis value arrives.
    if (slot >= 0) out.push_back(InputEvent::PadConnected(slot, true));
    return slot;
}

void SdlInput::TranslatePad(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // SDL may announce a pad twice (at start-up and on open); the first one counts.
        if (PadSlot(e.cdevice.which, false) >= 0) return;
        const int slot = PadSlot(e.cdevice.which, true);
        if (slot >= 0) out.push_back(InputEvent::PadConnected(slot, true));
        return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        const int slot = PadSlot(e.cdevice.which, false);
        if (slot < 0) return;
        out.push_back(InputEvent::PadConnected(slot, false));
        // Frees the slot for the next pad. This comes after the slot was looked up and reported,
        // since the entry is what links the instance id to it.
        std::erase_if(mPads, [&e](const Pad& p) { return p.instanceId == e.cdevice.which; });
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int slot = KnownOrNewPad(e.cbutton.which, out);
        const int button = MapPadButton(e.cbutton.button);
        if (slot >= 0 && button >= 0)
            out.push_back(InputEvent::PadButton(slot, button, e.type == SDL_CONTROLLERBUTTONDOWN));
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const int slot = KnownOrNewPad(e.caxis.which, out);
        if (slot < 0 || e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return;
        // SDL's axis order is ours: left x/y, right x/y, left and right trigger.
        out.push_back(InputEvent::PadAxis(slot, e.caxis.axis, PadAxisValue(e.caxis.axis, e.caxis.value)));
        return;
    }
    default:
        return;
    }
}

// Opens or closes the SDL device and rewrites the event in place, so it has to run before
// Translate. After it, an added event carries an instance id like the other pad events, or -1 when
// the pad could not be opened.
void SdlInput::OpenOrClosePad(SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // The event names a device index; everything after names the opened pad's instance id.
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        e.cdevice.which = pad ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) : -1;
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
            SDL_GameControllerClose(pad);
    }
}

void SdlInput::Translate(const SDL_Event& e, const Metrics& m, std::vector<InputEvent>& out) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        TranslatePad(e, out);
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = e.tfinger;
        // SDL can make touches out of mouse input and mouse events out of touches. Both kinds are
        // dropped here and in the mouse cases below, or one press would count as two.
        if (f.touchId == SDL_MOUSE_TOUCHID) return;
        // SDL gives finger positions as fractions from the top-left, so y is flipped: (0.25, 0.25)
        // on 1280 x 720 becomes (320, 540).
        const Vector2 pos{f.x * static_cast<float>(m.pixelWidth),
                          (1.0f - f.y) * static_cast<float>(m.pixelHeight)};
        // Only a finger going down may create an id. Moves and lifts of an unknown finger, such as
        // one still resting on the screen after a focus loss cleared the list, are ignored.
        const int id = FingerId(f.touchId, f.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) return;
        if (e.type == SDL_FINGERDOWN) {
            out.push_back(InputEvent::TouchDown(id, pos));
        } else if (e.type == SDL_FINGERMOTION) {
            out.push_back(InputEvent::TouchMove(id, pos));
        } else {
            out.push_back(InputEvent::TouchUp(id, pos));
            // The id becomes free only after the lift has been queued with it.
            std::erase_if(mFingers, [id](const Finger& x) { return x.id == id; });
        }
        return;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        out.push_back(InputEvent::MouseMove(MousePixels(e.motion.x, e.motion.y, m)));
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        const int button = MapButton(e.button.button);
        if (button < 0) return;
        // The position goes first, so the press or release takes effect where it happened even if
        // no motion event came before it.
        out.push_back(InputEvent::MouseMove(MousePixels(e.button.x, e.button.y, m)));
        out.push_back(InputEvent::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN));
        return;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        // SDL reports reversed values when the system's flipped scrolling is on; the sign change
        // undoes that.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        out.push_back(InputEvent::MouseWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip}));
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat would otherwise look like further presses of a key that is already held.
        if (e.key.repeat) return;
        const KeyCode key = MapKey(e.key.keysym);
        if (key != KeyCode::None) out.push_back(InputEvent::Key(key, e.type == SDL_KEYDOWN));
        return;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back(InputEvent::Focus(true));
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // InputState lifts every finger on a loss of focus, so the ids are forgotten here too
            // and the two stay in step.
            mFingers.clear();
            out.push_back(InputEvent::Focus(false));
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
            out.push_back(InputEvent::Pause(true));
            return;
        case SDL_WINDOWEVENT_RESTORED:
            out.push_back(InputEvent::Pause(false));
            return;
        case SDL_WINDOWEVENT_CLOSE:
            out.push_back(InputEvent::Quit());
            return;
        default:
            return;
        }
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        // Closing the last window can bring both a close event and SDL_QUIT; InputSystem::Quit
        // ignores the second.
        out.push_back(InputEvent::Quit());
        return;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        mFingers.clear();
        // Focus goes before pause on the way out and returns after it on the way back. Both
        // background events lead here, but InputSystem notifies only on a change, so components
        // hear of it once.
        out.push_back(InputEvent::Focus(false));
        out.push_back(InputEvent::Pause(true));
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        out.push_back(InputEvent::Pause(false));
        out.push_back(InputEvent::Focus(true));
        return;
    default:
        return;
    }
}

void SdlInput::Poll(InputSystem& system) {
    const Metrics m = CurrentMetrics(system);
    std::vector<InputEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        out.clear();
        OpenOrClosePad(e);
        // A pad that failed to open has no instance id, and translating the event would give a
        // slot to -1.
        if (e.type == SDL_CONTROLLERDEVICEADDED && e.cdevice.which < 0) continue;
        Translate(e, m, out);
        for (const InputEvent& ev : out)
            system.Submit(ev);
    }
}

// Window size is in points and pixel size in drawable pixels; their ratio is the scale MousePixels
// applies. Without a window both are the headless resolution, so the scale is 1.
SdlInput::Metrics SdlInput::CurrentMetrics(const InputSystem& system) {
    Metrics m;
    if (auto* window = static_cast<SDL_Window*>(Window::nativeWindow())) {
        SDL_GetWindowSize(window, &m.windowWidth, &m.windowHeight);
        m.pixelWidth = Window::width();
        m.pixelHeight = Window::height();
    } else {
        m.windowWidth = m.pixelWidth = system.headlessResolution().width;
        m.windowHeight = m.pixelHeight = system.headlessResolution().height;
    }
    return m;
}

// Call this on the thread that runs the components, since Filter acts only on the thread recorded
// here. The id is stored before the filter is set, so the filter never compares against an unset
// one.
void SdlInput::Install() {
    sMainThread = std::this_thread::get_id();
    SDL_SetEventFilter(&Filter, nullptr);
    sInstalled = true;
}

void SdlInput::Uninstall() {
    // Leaves SDL's filter alone when Install has not run, so a filter set elsewhere is not
    // removed.
    if (!sInstalled) return;
    SDL_SetEventFilter(nullptr, nullptr);
    sInstalled = false;
}

bool SdlInput::installed() {
    return sInstalled;
}

bool SdlInput::OpenUrl(const std::string& url) {
    // SDL_OpenURL returns 0 on success and -1 on failure.
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace Engine
