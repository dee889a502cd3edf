// Runs routines and tasks: resumes each in the frame phase its wait belongs to. A routine owned by a
// component dies with it (deactivation or destroy) without running further; handles to dead routines
// are safe to stop again.
#pragma once
#include "engine/routine/Coroutine.h"
#include "engine/routine/WaitState.h"
#include <memory>
#include <vector>

namespace Engine {

class Component;
class Routine;
struct RoutineHandle;

struct RoutineSlot {
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    PromiseBase* leafPromise = nullptr;
    Component* owner = nullptr;
    uint32_t generation = 0;
    uint32_t index = 0;
    bool active = false;
    bool running = false;
    bool done = false;
    bool killed = false;
};

class RoutineScheduler {
public:
    enum class Phase { Frame, Fixed, EndOfFrame };

    RoutineScheduler();
    ~RoutineScheduler();

    /// Takes the routine, runs its first step now, and returns its handle.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    /// Gives a task that suspends for the first time a slot of its own.
    void Adopt(std::coroutine_handle<> root, PromiseBase* promise);
    /// Resumes every routine whose wait is over in this phase.
    void Resume(Phase phase);
    /// Destroys every routine and task.
    void Clear();
    int activeCount() const;

private:
    RoutineSlot* NewSlot();
    void Run(RoutineSlot* slot);
    void Release(RoutineSlot* slot);
    bool Ready(const RoutineSlot& slot, Phase phase) const;

    std::vector<std::unique_ptr<RoutineSlot>> mSlots;
    std::vector<RoutineSlot*> mFree;
};

/// The scheduler of the current runtime.
RoutineScheduler& CurrentScheduler();

} // namespace Engine
