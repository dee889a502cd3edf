// Neutral input for the event system: pointer down/move/up by pointer id, wheel, navigation keys.
// Platform input is translated into these (see IUIInputSource); tests make them up directly.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include <vector>

namespace Engine {

struct UIInputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, Wheel, Navigate, Submit };
    Type type = Type::PointerMove;
    /// Touches >= 0; mouse buttons MOUSE_LEFT_ID, MOUSE_RIGHT_ID, MOUSE_MIDDLE_ID.
    int pointerId = MOUSE_LEFT_ID;
    /// Screen pixels, origin bottom-left, y up.
    Vector2 position;
    /// Wheel steps (y > 0: away from the user).
    Vector2 wheel;
    MoveDirection direction = MoveDirection::None;
};

/// Supplies the input of a frame. The event system polls it once per frame, in its update.
class IUIInputSource {
public:
    virtual ~IUIInputSource() = default;
    /// Appends this frame's events in the order they happened.
    virtual void Poll(std::vector<UIInputEvent>& out) = 0;
};

} // namespace Engine
