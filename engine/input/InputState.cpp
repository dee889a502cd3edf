/*
 * Builds the state of the current frame from a queue of neutral events. AddEvent only queues;
 * NewFrame clears the last frame's edges and then applies events in order until Apply returns
 * false. That false means the event would hide a change already made in this frame, so it and
 * everything behind it wait for the next one, which keeps quick taps visible and the order of
 * events intact. Buttons and keys go through Press, touches through ApplyTouch, pads through
 * ApplyPad and a lost focus through ReleaseEverything.
 */
#include "engine/input/InputState.h"
#include <algorithm>
#include <utility>

namespace Engine {

namespace {
// Handed out by reference for an index out of range, so it has to live as long as the program.
const Touch sNoTouch{};
// Indexed by KeyCode value, so the names must stand in the order of the enum; the assert below
// checks only their number.
const char* const sKeyNames[] = {"None",      "Backspace",  "Tab",         "Return",
                                 "Escape",    "Space",      "Delete",      "Alpha0",
                                 "Alpha1",    "Alpha2",     "Alpha3",      "Alpha4",
                                 "Alpha5",    "Alpha6",     "Alpha7",      "Alpha8",
                                 "Alpha9",    "A",          "B",           "C",
                                 "D",         "E",          "F",           "G",
                                 "H",         "I",          "J",           "K",
                                 "L",         "M",          "N",           "O",
                                 "P",         "Q",          "R",           "S",
                                 "T",         "U",          "V",           "W",
                                 "X",         "Y",          "Z",           "UpArrow",
                                 "DownArrow", "LeftArrow",  "RightArrow",  "Home",
                                 "End",       "PageUp",     "PageDown",    "KeypadEnter",
                                 "F1",        "F2",         "F3",          "F4",
                                 "F5",        "F6",         "F7",          "F8",
                                 "F9",        "F10",        "F11",         "F12",
                                 "LeftShift", "RightShift", "LeftControl", "RightControl",
                                 "LeftAlt",   "RightAlt"};
static_assert(sizeof(sKeyNames) / sizeof(sKeyNames[0]) == KEY_CODE_COUNT, "one name per key");

// A touch that is over stays in the list for the rest of its frame, so that the game can see the
// end; NewFrame then removes it.
bool IsOver(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}
} // namespace

const char* KeyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < KEY_CODE_COUNT ? sKeyNames[i] : "None";
}

const char* PadButtonName(int button) {
    static const char* const names[] = {"A",
                                        "B",
                                        "X",
                                        "Y",
                                        "Back",
                                        "Guide",
                                        "Start",
                                        "LeftStick",
                                        "RightStick",
                                        "LeftShoulder",
                                        "RightShoulder",
                                        "DPadUp",
                                        "DPadDown",
                                        "DPadLeft",
                                        "DPadRight",
                                        "Misc1",
                                        "Paddle1",
                                        "Paddle2",
                                        "Paddle3",
                                        "Paddle4",
                                        "Touchpad"};
    // Checks the count only; the order of the names must follow the button numbers.
    static_assert(sizeof(names) / sizeof(names[0]) == PAD_BUTTON_COUNT, "one name per button");
    return button >= 0 && button < PAD_BUTTON_COUNT ? names[button] : "None";
}

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "Canceled";
}

// Pause, quit and a gained focus change nothing in this state and are dropped. A lost focus is
// queued with the rest, so that it takes effect after the input that came before it.
void InputState::AddEvent(const InputEvent& event) {
    if (event.type == InputEventType::Pause || event.type == InputEventType::Quit) return;
    if (event.type == InputEventType::Focus && event.down) return;
    mQueue.push_back(event);
}

// Clearing comes before applying: the other way round, the edges of the new events would be wiped
// before anyone read them. Finished touches go first, which frees their finger ids for a new touch
// in this frame.
void InputState::NewFrame() {
    std::erase_if(mTouches, [](const Touch& t) { return IsOver(t.phase); });
    for (Touch& t : mTouches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    // Most frames press and release nothing: the key table is only swept after a frame that did.
    if (mSwitchEdges) {
        // The flag must be set wherever an edge is set, as Press, ApplyPad and ReleaseEverything
        // do; an edge set without it could stay on for many frames.
        for (Switch& s : mButtons)
            s.down = s.up = false;
        for (Switch& s : mKeys)
            s.down = s.up = false;
        for (Pad& pad : mPads)
            for (Switch& s : pad.buttons)
                s.down = s.up = false;
        mSwitchEdges = false;
    }
    mScrollDelta = Vector2::zero();
    mPressedThisFrame = false;
    mButtonChangedThisFrame = false;

    size_t applied = 0;
    // Take a mouse press, its release and a move to a new place, all queued at once. The first
    // frame applies the press and stops at the release; the second applies the release and stops
    // at the move; the third applies the move.
    while (applied < mQueue.size() && Apply(mQueue[applied]))
        ++applied;
    mQueue.erase(mQueue.begin(), mQueue.begin() + static_cast<std::ptrdiff_t>(applied));
}

// Returns true when the event is dealt with, dropped ones included, and false when it must wait.
// Events with a code out of range have to return true, or they would block the queue for good.
bool InputState::Apply(const InputEvent& e) {
    switch (e.type) {
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
        if (e.type == InputEventType::TouchDown) mLastDevice = InputDevice::Touch;
        return ApplyTouch(e);
    case InputEventType::MouseButton: {
        if (e.code < 0 || e.code >= MouseButton::Count) return true;
        Switch& s = mButtons[static_cast<size_t>(e.code)];
        const bool wasHeld = s.held;
        if (!Press(s, e.down)) return false;
        // Compares with the earlier state because Press also returns true for a repeat that
        // changed nothing; such a repeat must not hold back mouse moves.
        mButtonChangedThisFrame = mButtonChangedThisFrame || s.held != wasHeld;
        if (e.down) mLastDevice = InputDevice::Mouse;
        return true;
    }
    case InputEventType::MouseMove:
        // Tested before the button check so that a move to the same place never makes the queue
        // wait.
        if (e.position == mMousePosition) return true;
        // The frame of a click must show where the click happened. After a press at (10, 10), a
        // move to (50, 50) waits a frame; a move queued before the press is applied together with
        // it.
        if (mButtonChangedThisFrame) return false;
        mMousePosition = e.position;
        return true;
    case InputEventType::MouseWheel:
        // Adds up, so several wheel events in one frame give their sum.
        mScrollDelta += e.position;
        return true;
    case InputEventType::Key:
        // Code 0 is the "None" key and is dropped with the codes out of range.
        if (e.code <= 0 || e.code >= KEY_CODE_COUNT) return true;
        if (e.down) mLastDevice = InputDevice::Keyboard;
        return Press(mKeys[static_cast<size_t>(e.code)], e.down);
    case InputEventType::PadButton:
    case InputEventType::PadAxis:
    case InputEventType::PadConnected:
        return ApplyPad(e);
    case InputEventType::Focus:
        if (e.down) return true;
        // Releasing at once would cancel a press in the very frame it began, so the loss of focus
        // waits until the press has had a frame of its own.
        if (mPressedThisFrame) return false;
        ReleaseEverything();
        return true;
    case InputEventType::Pause:
    case InputEventType::Quit:
        return true;
    }
    return true;
}

bool InputState::ApplyTouch(const InputEvent& e) {
    Touch* t = FindTouchMutable(e.code);
    if (e.type == InputEventType::TouchDown) {
        // A second down for a held finger is dropped; a finger id lifted this frame waits for the next.
        if (t) return !IsOver(t->phase);
        // Added at the end, which keeps the list in order of age.
        mTouches.push_back(Touch{e.code, e.position, Vector2::zero(), TouchPhase::Began});
        mPressedThisFrame = true;
        return true;
    }
    // Moves and lifts of fingers we do not know (or that were cancelled) are dropped.
    if (!t || IsOver(t->phase)) return true;
    // A new touch keeps its phase and starting place for a whole frame; its moves and its lift
    // wait.
    if (t->phase == TouchPhase::Began) return false;
    const Vector2 delta = e.position - t->position;
    // Moves within a frame add up: from x 10 to 14 to 20 gives 4 + 6 = 10. A lift adds its last
    // stretch as well, and a move of zero length leaves the phase as it was.
    t->deltaPosition += delta;
    t->position = e.position;
    if (e.type == InputEventType::TouchUp)
        t->phase = TouchPhase::Ended;
    else if (delta.sqrMagnitude() > 0.0f)
        t->phase = TouchPhase::Moved;
    return true;
}

bool InputState::ApplyPad(const InputEvent& e) {
    if (e.pad < 0 || e.pad >= MAX_PADS) return true;
    Pad& pad = mPads[Slot(e.pad)];
    if (e.type == InputEventType::PadConnected) {
        // A repeated announcement changes nothing; without this check it would zero the axes of a
        // pad in use.
        if (pad.connected == e.down) return true;
        // An unplugged pad lets go of everything it held, as a lost finger does.
        if (!e.down)
            for (Switch& s : pad.buttons)
                if (s.held) {
                    // Set directly, not through Press, because unplugging does not wait: a button
                    // pressed in this same frame then shows both down and up.
                    s.held = false;
                    s.up = true;
                    mSwitchEdges = true;
                }
        pad.axes.fill(0.0f);
        pad.connected = e.down;
        return true;
    }
    // A pad that sends something is plugged in, announced or not (scripts and tests press at once).
    pad.connected = true;
    if (e.type == InputEventType::PadAxis) {
        if (e.code < 0 || e.code >= PAD_AXIS_COUNT) return true;
        const float v = e.position.x;
        // A stick pushed past its rest noise counts as the player picking the pad up.
        if (v > 0.5f || v < -0.5f) mLastDevice = InputDevice::Gamepad;
        // Axes have no edges to protect, so a later value in the same frame simply replaces the
        // earlier one.
        pad.axes[static_cast<size_t>(e.code)] = v;
        return true;
    }
    if (e.code < 0 || e.code >= PAD_BUTTON_COUNT) return true;
    if (e.down) mLastDevice = InputDevice::Gamepad;
    return Press(pad.buttons[static_cast<size_t>(e.code)], e.down);
}

int InputState::padCount() const {
    int n = 0;
    for (const Pad& pad : mPads)
        n += pad.connected ? 1 : 0;
    return n;
}

float InputState::GetPadAxis(int pad, PadAxis axis) const {
    const int a = static_cast<int>(axis);
    // The pad is checked before Slot is used as an index, and an unplugged pad reads as 0.
    if (!padConnected(pad) || a < 0 || a >= PAD_AXIS_COUNT) return 0.0f;
    return mPads[Slot(pad)].axes[static_cast<size_t>(a)];
}

// Out of range gives a shared switch that is never pressed, so callers need no check of their own.
// It is static because a reference to it is returned.
const InputState::Switch& InputState::PadSwitch(int pad, int button) const {
    static const Switch none{};
    if (pad < 0 || pad >= MAX_PADS || button < 0 || button >= PAD_BUTTON_COUNT) return none;
    return mPads[Slot(pad)].buttons[static_cast<size_t>(button)];
}

// The member pointer picks held, down or up, so one loop serves all three questions. Pads are not
// merged: if one lets go of a button while another still holds it, both "held" and "up" are true.
bool InputState::AnyPad(int button, bool Switch::*part) const {
    for (int pad = 0; pad < MAX_PADS; ++pad)
        if (PadSwitch(pad, button).*part) return true;
    return false;
}

bool InputState::Press(Switch& s, bool pressed) {
    if (s.held == pressed) return true; // key repeats and stray releases change nothing
    // A switch shows one edge a frame here: a release waits if the press came in this frame, and a
    // press waits if the release did. Otherwise a quick double press would look like a single one.
    if (pressed ? s.up : s.down) return false;
    s.held = pressed;
    (pressed ? s.down : s.up) = true;
    mSwitchEdges = true;
    if (pressed) mPressedThisFrame = true;
    return true;
}

// Touches become Canceled, not Ended, so the game can tell a lost finger from a lifted one.
// Buttons and keys get an ordinary up edge, written directly since this must not wait halfway.
// Pads stay connected, with their axes at rest.
void InputState::ReleaseEverything() {
    for (Touch& t : mTouches)
        if (!IsOver(t.phase)) t.phase = TouchPhase::Canceled;
    auto release = [this](auto& switches) {
        for (Switch& s : switches)
            if (s.held) {
                s.held = false;
                s.up = true;
                mSwitchEdges = true;
            }
    };
    release(mButtons);
    release(mKeys);
    for (Pad& pad : mPads) {
        release(pad.buttons);
        pad.axes.fill(0.0f);
    }
}

// The reference points into the touch list and is good only until NewFrame changes it.
const Touch& InputState::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return sNoTouch;
    return mTouches[static_cast<size_t>(index)];
}

// Also finds touches that ended in this frame; ApplyTouch relies on that to make a new touch with
// the same id wait.
const Touch* InputState::FindTouch(int fingerId) const {
    for (const Touch& t : mTouches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* InputState::FindTouchMutable(int fingerId) {
    // Casting const away is allowed here because this method is called on an object that is not
    // const.
    return const_cast<Touch*>(std::as_const(*this).FindTouch(fingerId));
}

const InputState::Switch& InputState::Button(int button) const {
    static const Switch none{};
    return button >= 0 && button < MouseButton::Count ? mButtons[static_cast<size_t>(button)] : none;
}

const InputState::Switch& InputState::Key(KeyCode key) const {
    static const Switch none{};
    const int i = static_cast<int>(key);
    // Starts above 0, so the "None" key never reads as pressed.
    return i > 0 && i < KEY_CODE_COUNT ? mKeys[static_cast<size_t>(i)] : none;
}

// Replaces the whole state, so events still in the queue are lost along with everything held, and
// no up edges are shown.
void InputState::Reset() {
    *this = InputState{};
}

} // namespace Engine
