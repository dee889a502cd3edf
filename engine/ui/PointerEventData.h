// Event data handed to user-interface handlers: one pointer's press, drag and hover state, and the
// smaller payloads of navigation moves and submit/select events.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Camera;

/// Pointer ids of the mouse buttons; touches use their finger id (>= 0).
inline constexpr int MOUSE_LEFT_ID = -1;
inline constexpr int MOUSE_RIGHT_ID = -2;
inline constexpr int MOUSE_MIDDLE_ID = -3;

enum class PointerButton { Left, Right, Middle };

/// Base of every event payload; a handler may mark it used.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return mUsed; }
    void Use() { mUsed = true; }
    void Reset() { mUsed = false; }

private:
    bool mUsed = false;
};

/// One pointer (a finger or a mouse button). The event system owns it; handlers get it by reference
/// during a call and must not keep it.
class PointerEventData : public BaseEventData {
public:
    int pointerId = MOUSE_LEFT_ID;
    /// Touches and the left mouse button report Left.
    PointerButton button = PointerButton::Left;
    /// Screen pixels, origin bottom-left, y up.
    Vector2 position;
    /// Movement since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    /// Wheel movement of this event (y > 0: away from the user).
    Vector2 scrollDelta;
    /// Object under the pointer (the hit element), whether or not it handles anything.
    Ref<GameObject> pointerCurrentRaycast;
    /// Object that got the pointer-enter.
    Ref<GameObject> pointerEnter;
    /// Object that took the pointer-down (a down or click handler), and the raw hit of the press.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    /// Object that receives drag events of this press.
    Ref<GameObject> pointerDrag;
    /// Camera of the canvas that was hit; null for an overlay canvas.
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera = nullptr;
    bool eligibleForClick = false;
    bool dragging = false;
    /// A handler of the potential drag may clear it so that dragging starts at once (sliders do).
    bool useDragThreshold = true;
    int clickCount = 0;
    bool pressed = false;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

/// Next and Previous step through the selectables in reading order (Tab, Shift+Tab).
enum class MoveDirection { Left, Up, Right, Down, None, Next, Previous };

/// A navigation move (arrow keys).
class AxisEventData : public BaseEventData {
public:
    MoveDirection moveDir = MoveDirection::None;
};

} // namespace Engine
