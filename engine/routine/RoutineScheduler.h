// Runs routines and tasks: resumes each in the frame phase its wait belongs to. A routine owned by a
// component dies with it (deactivation or destroy) without running further; handles to dead routines
// are safe to stop again.
#pragma once
#include "engine/routine/Coroutine.h"
#include "engine/routine/WaitState.h"
#include <limits>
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
    /// A routine began a wait: the phase it belongs to looks at the slots, the frame phase once a timed
    /// wait may be over.
    void NoteWait(const WaitState& wait);
    /// Destroys every routine and task.
    void Clear();
    int activeCount() const;
    /// Makes slots ahead until `slots` exist, so that up to that many routines at once take no memory
    /// for their slots. Routines get the same slots, in the same order, as without it.
    void Reserve(size_t slots);
    /// Slots made so far, in use or free.
    size_t slotCount() const { return mSlots.size(); }
    /// Slots made when the scheduler is: more routines than a round keeps at once.
    static constexpr size_t INITIAL_SLOTS = 256;

private:
    RoutineSlot* NewSlot();
    void Run(RoutineSlot* slot);
    void Release(RoutineSlot* slot);
    bool Ready(const RoutineSlot& slot, Phase phase) const;
    /// Whether a slot may be ready in the frame phase, from the waits noted.
    bool FrameMayBeDue() const;

    std::vector<std::unique_ptr<RoutineSlot>> mSlots;
    std::vector<RoutineSlot*> mFree;
    /// One past the highest slot ever taken: the slots made ahead and never used are not visited.
    size_t mUsedEnd = 0;
    // Whether a routine may wait for the fixed-step or end-of-frame phase; without one, the phase
    // visits no slot (most routines wait for time, and those phases come often).
    bool mFixedWaits = false;
    bool mEndOfFrameWaits = false;
    // What the frame phase may find due: a wait for a frame or a condition, checked every frame, and the
    // earliest end of a timed wait on each clock. Noted as waits begin and gathered again by every walk;
    // a wait ended early leaves a note that only costs a walk.
    bool mFramePolls = false;
    double mScaledDue = std::numeric_limits<double>::infinity();
    double mRealtimeDue = std::numeric_limits<double>::infinity();
};

/// The scheduler of the current runtime.
RoutineScheduler& CurrentScheduler();

} // namespace Engine
