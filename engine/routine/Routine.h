// Per-frame coroutine tied to a component: `Routine Foo() { co_await WaitForSeconds(1); ... }`, started
// with Component::StartRoutine. It can co_await another Routine (which runs nested, its first step at
// once), any wait of Awaitables.h, a Task, or a scene load.
#pragma once
#include "engine/routine/Awaitables.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/FramePool.h"
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Engine {

/// Identifies a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

class Routine {
public:
    struct promise_type : PromiseBase {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        Detail::FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames are recycled through the pool: routines start all through a round.
        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Free(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : mHandle(h) {}
    Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    explicit operator bool() const { return static_cast<bool>(mHandle); }
    /// Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() { return std::exchange(mHandle, {}); }

    // Awaiting a routine runs it nested; the parent continues when it ends.
    bool await_ready() const noexcept { return !mHandle || mHandle.done(); }
    template <typename P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
        Detail::EnsureSlot(parent);
        promise_type& child = mHandle.promise();
        child.slot = parent.promise().slot;
        child.parent = parent;
        child.parentPromise = &parent.promise();
        child.slot->leaf = mHandle;
        child.slot->leafPromise = &child;
        return mHandle;
    }
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (mHandle) mHandle.destroy();
        mHandle = {};
    }
    Handle mHandle;
};

} // namespace Engine
