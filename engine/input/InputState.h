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

    bool GetKey(KeyCode key) const { return Key(key).held; }
    bool GetKeyDown(KeyCode key) const { return Key(key).down; }
    bool GetKeyUp(KeyCode key) const { return Key(key).up; }

    /// Gamepad buttons (PadButton) of any pad: held now, pressed this frame, released this frame.
    bool GetPadButton(int button) const { return Pad(button).held; }
    bool GetPadButtonDown(int button) const { return Pad(button).down; }
    bool GetPadButtonUp(int button) const { return Pad(button).up; }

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
    const Switch& Pad(int button) const;
    Touch* FindTouchMutable(int fingerId);

    /// Kept as a vector so that its storage is reused frame after frame (a deque frees and allocates
    /// blocks as events pass through it).
    std::vector<InputEvent> mQueue;
    std::vector<Touch> mTouches;
    std::array<Switch, MouseButton::Count> mButtons{};
    std::array<Switch, KEY_CODE_COUNT> mKeys{};
    std::array<Switch, PadButton::Count> mPad{};
    Vector2 mMousePosition;
    Vector2 mScrollDelta;
    /// Something was pressed or touched this frame; a loss of focus waits so the press is seen.
    bool mPressedThisFrame = false;
    /// A mouse button changed this frame; later moves wait so the change keeps its position.
    bool mButtonChangedThisFrame = false;
};

} // namespace Engine
