// What a suspended routine or task waits for. Lives in the coroutine's promise; no allocation.
#pragma once
#include "engine/routine/Coroutine.h"
#include <cstdint>

namespace Engine {

struct RoutineSlot;

struct WaitState {
    enum class Kind : uint8_t { None, NextFrame, Scaled, Realtime, EndOfFrame, FixedUpdate, Until };
    Kind kind = Kind::None;
    /// Frame in which the wait began; frame waits resume in a later frame.
    int frame = 0;
    double until = 0.0;
    /// For Until: resumes when test(context) is true.
    bool (*test)(const void*) = nullptr;
    const void* context = nullptr;
};

/// Shared base of Routine and Task promises: the current wait, the scheduler slot, the awaiting parent.
struct PromiseBase {
    WaitState wait;
    RoutineSlot* slot = nullptr;
    std::coroutine_handle<> parent;
    PromiseBase* parentPromise = nullptr;
};

} // namespace Engine
