/*
 * Static access to the input of whichever runtime is current. Readers go through State, which
 * finds the existing InputSystem or falls back to an empty state, so they work with no runtime at
 * all. Injectors build an InputEvent and pass it to Inject, which creates the system if needed and
 * submits the event there.
 */
#include "engine/input/Input.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace Engine {

namespace {
// Reading never creates the system, so a query from inside another system's hook cannot change the
// runtime's system list while it is walked; until the first event there is nothing to read anyway.
const InputState kNone;
// The runtime is looked up on each call, so results follow a change of current runtime. The
// reference points into the system that owns the state and must not be kept beyond that system's
// life.
const InputState& State() {
    Runtime* rt = Runtime::current();
    const InputSystem* system = rt ? rt->FindSystem<InputSystem>() : nullptr;
    return system ? system->state() : kNone;
}
} // namespace

const InputState& Input::state() {
    return State();
}

int Input::touchCount() {
    return State().touchCount();
}
Touch Input::GetTouch(int index) {
    return State().GetTouch(index);
}
// Returns a reference into the current state, not a copy; take a copy to keep the touches for
// later.
const std::vector<Touch>& Input::touches() {
    return State().touches();
}
bool Input::GetMouseButton(int button) {
    return State().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().GetMouseButtonUp(button);
}
Vector2 Input::mousePosition() {
    return State().mousePosition();
}
Vector2 Input::mouseScrollDelta() {
    return State().mouseScrollDelta();
}
bool Input::GetKey(KeyCode key) {
    return State().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().GetKeyUp(key);
}
bool Input::GetPadButton(int button) {
    return State().GetPadButton(button);
}
bool Input::GetPadButtonDown(int button) {
    return State().GetPadButtonDown(button);
}
bool Input::GetPadButtonUp(int button) {
    return State().GetPadButtonUp(button);
}
// True when at least one of the three went down: Escape on the keyboard, or B or Back on a pad.
// The state is fetched once, so all three tests read the same one.
bool Input::backKeyDown() {
    const InputState& s = State();
    return s.GetKeyDown(KeyCode::Escape) || s.GetPadButtonDown(PadButton::B) ||
           s.GetPadButtonDown(PadButton::Back);
}
// Pads are addressed by slot, 0 to 3 with MAX_PADS at 4. Neither this nor the pad queries below
// check the range; the number goes to InputState as given.
bool Input::padConnected(int pad) {
    return State().padConnected(pad);
}
int Input::padCount() {
    return State().padCount();
}
bool Input::GetPadButton(int pad, int button) {
    return State().GetPadButton(pad, button);
}
bool Input::GetPadButtonDown(int pad, int button) {
    return State().GetPadButtonDown(pad, button);
}
bool Input::GetPadButtonUp(int pad, int button) {
    return State().GetPadButtonUp(pad, button);
}
float Input::GetPadAxis(int pad, PadAxis axis) {
    return State().GetPadAxis(pad, axis);
}
InputDevice Input::lastDevice() {
    return State().lastDevice();
}

// With no current runtime the event is dropped silently. Otherwise GetSystem may add the
// InputSystem here, which rebuilds the runtime's hook lists, unlike the queries above.
void Input::Inject(const InputEvent& event) {
    if (Runtime* rt = Runtime::current()) rt->GetSystem<InputSystem>().Submit(event);
}
void Input::InjectTouchDown(int fingerId, Vector2 position) {
    Inject(InputEvent::TouchDown(fingerId, position));
}
void Input::InjectTouchMove(int fingerId, Vector2 position) {
    Inject(InputEvent::TouchMove(fingerId, position));
}
void Input::InjectTouchUp(int fingerId, Vector2 position) {
    Inject(InputEvent::TouchUp(fingerId, position));
}
void Input::InjectMouseMove(Vector2 position) {
    Inject(InputEvent::MouseMove(position));
}
// Each call submits a single event, so a full click takes two: pressed true, then pressed false.
// Keys and pad buttons work the same way.
void Input::InjectMouseButton(int button, bool pressed) {
    Inject(InputEvent::MouseButton(button, pressed));
}
void Input::InjectMouseWheel(Vector2 delta) {
    Inject(InputEvent::MouseWheel(delta));
}
void Input::InjectKey(KeyCode key, bool pressed) {
    Inject(InputEvent::Key(key, pressed));
}
void Input::InjectPadConnected(int pad, bool connected) {
    Inject(InputEvent::PadConnected(pad, connected));
}
void Input::InjectPadButton(int pad, int button, bool pressed) {
    Inject(InputEvent::PadButton(pad, button, pressed));
}
// The event carries the axis as a plain int, hence the cast. The value is passed on unclamped, so
// callers keep to the ranges of PadAxis: -1 to 1 for sticks, 0 to 1 for triggers.
void Input::InjectPadAxis(int pad, PadAxis axis, float value) {
    Inject(InputEvent::PadAxis(pad, static_cast<int>(axis), value));
}

} // namespace Engine
