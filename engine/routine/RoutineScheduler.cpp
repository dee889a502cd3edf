/*
 * Keeps each started coroutine in a slot and resumes it when its wait is over. Start runs a
 * routine up to its first wait; the awaitable writes that wait into the promise and reports it
 * through NoteWait. Resume, called with a phase, walks the slots and runs those that Ready
 * accepts. A slot's root is the frame it owns, its leaf the innermost nested routine, which is the
 * one resumed. Flags and earliest end times gathered from the waits let Resume skip walks that
 * would find nothing.
 */
#include "engine/routine/RoutineScheduler.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include <algorithm>

namespace Engine {

// Returning from here takes the coroutine to its final suspend, so a routine that threw ends like
// a finished one and a waiting parent continues.
void Routine::promise_type::unhandled_exception() {
    Log::Error("Unhandled exception in a routine");
}

RoutineScheduler& CurrentScheduler() {
    return Runtime::current()->routines();
}

RoutineScheduler::RoutineScheduler() {
    Reserve(INITIAL_SLOTS);
}

// Slots are held by unique_ptr, so their addresses survive growth of the vector; promises keep raw
// pointers to them.
void RoutineScheduler::Reserve(size_t slots) {
    if (slots <= mSlots.size()) return;
    const size_t first = mSlots.size();
    mSlots.reserve(slots);
    mFree.reserve(slots);
    for (size_t i = first; i < slots; ++i) {
        mSlots.push_back(std::make_unique<RoutineSlot>());
        mSlots.back()->index = static_cast<uint32_t>(i);
    }
    // Below the slots already free and highest first: the next one taken is the lowest new index, as
    // a slot made on demand would be.
    mFree.insert(mFree.begin(), slots - first, nullptr);
    // Growing from 0 to 4 slots gives the list 3, 2, 1, 0, and NewSlot takes index 0 from the
    // back.
    for (size_t i = 0; i < slots - first; ++i)
        mFree[i] = mSlots[slots - 1 - i].get();
}
RoutineScheduler::~RoutineScheduler() {
    // Coroutine handles do not free their frames, so the remaining roots must be destroyed
    // explicitly.
    Clear();
}

RoutineSlot* RoutineScheduler::NewSlot() {
    RoutineSlot* s;
    if (!mFree.empty()) {
        s = mFree.back();
        mFree.pop_back();
    } else {
        mSlots.push_back(std::make_unique<RoutineSlot>());
        s = mSlots.back().get();
        s->index = static_cast<uint32_t>(mSlots.size() - 1);
    }
    // Each use of a slot gets a new generation, so handles to its earlier routines stop matching.
    // On wrap-around 0 is skipped, because a handle with generation 0 counts as empty.
    uint32_t gen = s->generation + 1;
    uint32_t index = s->index;
    // Highest index used so far plus one; Resume walks no further than this.
    mUsedEnd = std::max(mUsedEnd, static_cast<size_t>(index) + 1);
    *s = RoutineSlot{};
    s->index = index;
    s->generation = gen == 0 ? 1 : gen;
    s->active = true;
    return s;
}

// The frame must be suspended, since destroying a running coroutine is undefined. The slot is
// emptied and listed as free before the frame goes, so destructors of the routine's locals that
// call the scheduler find it already ended.
void RoutineScheduler::Release(RoutineSlot* s) {
    if (!s->active) return;
    std::coroutine_handle<> root = s->root;
    if (s->owner) --s->owner->mRoutineCount;
    s->active = false;
    s->owner = nullptr;
    s->root = {};
    s->leaf = {};
    s->leafPromise = nullptr;
    mFree.push_back(s);
    // Destroying the root frame also destroys any nested routine it was awaiting.
    if (root) root.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine) return {};
    Routine::Handle h = routine.Release();
    RoutineSlot* s = NewSlot();
    s->root = h;
    s->leaf = h;
    s->leafPromise = &h.promise();
    s->owner = owner;
    if (owner) ++owner->mRoutineCount;
    h.promise().slot = s;
    // Copied before Run, which may finish the routine and release the slot. The caller then gets a
    // handle for which IsRunning is false.
    RoutineHandle handle{s->index, s->generation};
    Run(s);
    return handle;
}

// Takes in a coroutine that reached its first wait without a slot. It is already suspended, so it
// is not run here, and having no owner it is not touched by StopOwnedBy.
void RoutineScheduler::Adopt(std::coroutine_handle<> root, PromiseBase* promise) {
    RoutineSlot* s = NewSlot();
    s->root = root;
    s->leaf = root;
    s->leafPromise = promise;
    promise->slot = s;
}

void RoutineScheduler::Run(RoutineSlot* s) {
    s->running = true;
    // Cleared so that the finished wait cannot count as ready again; the next co_await sets a new
    // one.
    s->leafPromise->wait.kind = WaitState::Kind::None;
    s->leaf.resume();
    s->running = false;
    // Only now is the coroutine suspended again, so a stop requested from inside it is carried out
    // here.
    if (s->done || s->killed) Release(s);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle || handle.index >= mSlots.size()) return;
    RoutineSlot* s = mSlots[handle.index].get();
    // A handle whose routine has ended, or whose slot was reused, is ignored.
    if (!s->active || s->generation != handle.generation) return;
    if (s->running)
        s->killed = true;
    else
        Release(s);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.index >= mSlots.size()) return false;
    const RoutineSlot* s = mSlots[handle.index].get();
    return s->active && s->generation == handle.generation && !s->killed && !s->done;
}

void RoutineScheduler::StopOwnedBy(Component* owner) {
    // The owner's count ends the walk early once its last routine is released. A running one keeps
    // its count until Run releases it.
    for (size_t i = 0; i < mSlots.size() && owner->mRoutineCount > 0; ++i) {
        RoutineSlot* s = mSlots[i].get();
        if (!s->active || s->owner != owner) continue;
        if (s->running)
            s->killed = true;
        else
            Release(s);
    }
}

// Fixed and end-of-frame waits go by kind alone and can end in the frame they began. The others
// need a later frame: WaitForSeconds(0) begun in frame 10 has reached its time at once but resumes
// in frame 11 at the earliest.
bool RoutineScheduler::Ready(const RoutineSlot& s, Phase phase) const {
    const WaitState& w = s.leafPromise->wait;
    const int frame = Time::frameCount();
    switch (phase) {
    case Phase::Fixed:
        return w.kind == WaitState::Kind::FixedUpdate;
    case Phase::EndOfFrame:
        return w.kind == WaitState::Kind::EndOfFrame;
    case Phase::Frame:
        break;
    }
    if (frame <= w.frame) return false;
    switch (w.kind) {
    case WaitState::Kind::NextFrame:
        return true;
    case WaitState::Kind::Scaled:
        return Time::time() >= w.until;
    case WaitState::Kind::Realtime:
        return Time::realtimeSinceStartup() >= w.until;
    case WaitState::Kind::Until:
        return w.test(w.context);
    default:
        return false;
    }
}

// Only the earliest end of each clock is kept: waits until 5.0 and 3.5 leave 3.5. Stopping a
// routine does not take its time back, which costs at most a walk that finds nothing.
void RoutineScheduler::NoteWait(const WaitState& w) {
    switch (w.kind) {
    case WaitState::Kind::FixedUpdate:
        mFixedWaits = true;
        break;
    case WaitState::Kind::EndOfFrame:
        mEndOfFrameWaits = true;
        break;
    case WaitState::Kind::Scaled:
        mScaledDue = std::min(mScaledDue, w.until);
        break;
    case WaitState::Kind::Realtime:
        mRealtimeDue = std::min(mRealtimeDue, w.until);
        break;
    case WaitState::Kind::NextFrame:
    case WaitState::Kind::Until:
        mFramePolls = true;
        break;
    case WaitState::Kind::None:
        break;
    }
}

bool RoutineScheduler::FrameMayBeDue() const {
    // Ready is false for every slot otherwise: the same comparisons against the earliest ends.
    return mFramePolls || static_cast<double>(Time::time()) >= mScaledDue ||
           Time::realtimeSinceStartup() >= mRealtimeDue;
}

void RoutineScheduler::Resume(Phase phase) {
    bool* waits = phase == Phase::Fixed        ? &mFixedWaits
                  : phase == Phase::EndOfFrame ? &mEndOfFrameWaits
                                               : nullptr;
    const WaitState::Kind kind =
        phase == Phase::Fixed ? WaitState::Kind::FixedUpdate : WaitState::Kind::EndOfFrame;
    if (waits) {
        if (!*waits) return;
        // Set again by any routine that waits for this phase, whether found here or beginning to now.
        *waits = false;
    } else {
        // Most frames no timed wait ends: the slots need not be looked at. Gathered again below, from
        // the waits left after the walk and those that begin meanwhile.
        if (!FrameMayBeDue()) return;
        mFramePolls = false;
        // Infinity stands for no timed wait, so the comparisons in FrameMayBeDue fail until
        // NoteWait lowers it.
        mScaledDue = mRealtimeDue = std::numeric_limits<double>::infinity();
    }
    // Fixed before the walk: routines may start new ones and grow mSlots, hence indices instead of
    // iterators. Slots past this end are not visited, but their waits were noted as they began.
    const size_t n = mUsedEnd;
    for (size_t i = 0; i < n; ++i) {
        RoutineSlot* s = mSlots[i].get();
        if (!s->active || !s->leafPromise) continue;
        if (s->running || s->killed) {
            // A skipped slot still waiting for this phase must keep the flag up, or the next call
            // would return early and miss it.
            if (waits && s->leafPromise->wait.kind == kind) *waits = true;
            continue;
        }
        if (Ready(*s, phase)) Run(s);
        // Run may have released the slot, so it is checked again. Noting the waits still open
        // rebuilds the times reset above.
        if (!waits && s->active && s->leafPromise) NoteWait(s->leafPromise->wait);
    }
}

// The slots stay with their generations, so older handles still fail to match when a slot is used
// again.
void RoutineScheduler::Clear() {
    for (auto& s : mSlots)
        if (s->active) Release(s.get());
}

// A routine marked killed no longer counts, even though its frame lives until Run returns.
int RoutineScheduler::activeCount() const {
    int n = 0;
    for (auto& s : mSlots)
        n += s->active && !s->killed && !s->done;
    return n;
}

} // namespace Engine
