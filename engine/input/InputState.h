// The input core: takes neutral events and turns them into the per-frame state the game reads (touches
// with phases, mouse buttons, keys, pad buttons). It knows nothing of SDL or of the runtime, so tests drive
// it with made-up events.
//
// Events are queued and applied at the start of a frame. An event that would undo a change already made
// in the same frame (a finger lifted in the frame it touched down, a button released in the frame it was
// pressed) waits for the next frame together with every event behind it, so a quick tap is seen as a
// press in one frame and a release in the next, in the order the events came.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include <array>
#include <vector>

namespace Engine {

class InputState {
public:
    /// Queues an event; it takes effect at the next NewFrame. Pause and quit events are not input and are
    /// ignored here; a loss of focus lifts every finger, button and key.
    void AddEvent(const InputEvent& event);
    /// Starts a frame: ages the previous frame's state, then applies the queued events.
    void NewFrame();
    /// Events still waiting for a later frame.
    size_t pendingEvents() const { return mQueue.size(); }

    int touchCount() const { return static_cast<int>(mTouches.size()); }
    /// The touch at this index; an empty touch (finger id -1) when the index is out of range.
    const Touch& GetTouch(int index) const;
    /// The touch with this finger id, or null.
    const Touch* FindTouch(int fingerId) const;
    const std::vector<Touch>& touches() const { return mTouches; }

    /// Held now; pressed this frame; released this frame. Unknown buttons read false.
    bool GetMouseButton(int button) const { return Button(button).held; }
    bool GetMouseButtonDown(int button) const { return Button(button).down; }
    bool GetMouseButtonUp(int button) const { return Button(button).up; }
    /// Last known mouse position in pixels, origin bottom-left.
    Vector2 mousePosition() const { return mMousePosition; }
    /// Wheel movement this frame (y > 0 scrolls up).
    Vector2 mouseScrollDelta() const { return mScrollDelta; }
    /// False when no mouse button, key or pad button went down or up this frame: every ...Down and
    /// ...Up question would answer false.
    bool anySwitchChanged() const { return mSwitchEdges; }

    bool GetKey(KeyCode key) const { return Key(key).held; }
    bool GetKeyDown(KeyCode key) const { return Key(key).down; }
    bool GetKeyUp(KeyCode key) const { return Key(key).up; }

    /// Gamepad buttons (PadButton) of any pad: held now, pressed this frame, released this frame.
    bool GetPadButton(int button) const { return AnyPad(button, &Switch::held); }
    bool GetPadButtonDown(int button) const { return AnyPad(button, &Switch::down); }
    bool GetPadButtonUp(int button) const { return AnyPad(button, &Switch::up); }

    /// Pads by slot: plugged in (announced, or sent anything), a PadButton held / pressed / released this
    /// frame, an axis value (0 when unknown).
    bool padConnected(int pad) const { return pad >= 0 && pad < MAX_PADS && mPads[Slot(pad)].connected; }
    int padCount() const;
    bool GetPadButton(int pad, int button) const { return PadSwitch(pad, button).held; }
    bool GetPadButtonDown(int pad, int button) const { return PadSwitch(pad, button).down; }
    bool GetPadButtonUp(int pad, int button) const { return PadSwitch(pad, button).up; }
    float GetPadAxis(int pad, PadAxis axis) const;

    /// The kind of device of the latest press, touch or deliberate move (None before any).
    InputDevice lastDevice() const { return mLastDevice; }

    /// Forgets all state and pending events.
    void Reset();

private:
    struct Switch {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    /// Applies one event; false when it has to wait for the next frame.
    bool Apply(const InputEvent& e);
    bool ApplyTouch(const InputEvent& e);
    bool Press(Switch& s, bool pressed);
    void ReleaseEverything();
    const Switch& Button(int button) const;
    const Switch& Key(KeyCode key) const;
    struct Pad {
        bool connected = false;
        std::array<Switch, PAD_BUTTON_COUNT> buttons{};
        std::array<float, PAD_AXIS_COUNT> axes{};
    };
    static size_t Slot(int pad) { return static_cast<size_t>(pad); }
    const Switch& PadSwitch(int pad, int button) const;
    bool AnyPad(int button, bool Switch::*part) const;
    bool ApplyPad(const InputEvent& e);
    Touch* FindTouchMutable(int fingerId);

    /// Kept as a vector so that its storage is reused frame after frame (a deque frees and allocates
    /// blocks as events pass through it).
    std::vector<InputEvent> mQueue;
    std::vector<Touch> mTouches;
    std::array<Switch, MouseButton::Count> mButtons{};
    std::array<Switch, KEY_CODE_COUNT> mKeys{};
    std::array<Pad, MAX_PADS> mPads{};
    InputDevice mLastDevice = InputDevice::None;
    Vector2 mMousePosition;
    Vector2 mScrollDelta;
    /// Something was pressed or touched this frame; a loss of focus waits so the press is seen.
    bool mPressedThisFrame = false;
    /// A mouse button changed this frame; later moves wait so the change keeps its position.
    bool mButtonChangedThisFrame = false;
    /// Some button, key or pad button went down or up since the last sweep of those flags.
    bool mSwitchEdges = false;
};

} // namespace Engine
