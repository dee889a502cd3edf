// One finger on the screen as the game sees it in the current frame.
#pragma once
#include "engine/base/Vector2.h"

namespace Engine {

/// Began in the first frame, Moved or Stationary while held, Ended (lifted) or Canceled (taken away by a
/// loss of focus) in the last frame in which the touch is listed.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    /// Small non-negative id, stable while the finger is down; a lifted finger's id is reused.
    int fingerId = -1;
    /// Pixels, origin bottom-left, y up.
    Vector2 position;
    /// Movement since the previous frame, in pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Canceled;
};

} // namespace Engine
