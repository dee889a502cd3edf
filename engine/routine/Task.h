// Asynchronous coroutine not tied to any object (boot, init tasks, fades). It starts at once when
// called, continues on the main thread, and keeps running if its Task object is dropped.
#pragma once
#include "engine/base/Log.h"
#include "engine/routine/Awaitables.h"
#include <memory>
#include <optional>

namespace Engine {

namespace Detail {
template <typename T> struct TaskState {
    bool done = false;
    std::optional<T> value;
};
template <> struct TaskState<void> { bool done = false; };

template <typename T> struct TaskPromiseBase : PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    /// A task that never suspended has no slot and frees its own frame here.
    struct Final : FinalAwaiter {
        bool await_ready() const noexcept { return ready; }
        bool ready;
    };
    Final final_suspend() noexcept { return Final{{}, slot == nullptr && !parent}; }
    void unhandled_exception() {
        Log::Error("Unhandled exception in a task");
        state->done = true;
    }
};
} // namespace Detail

template <typename T = void> class Task {
public:
    struct promise_type : Detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        void return_value(T v) {
            this->state->value = std::move(v);
            this->state->done = true;
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> s) : mState(std::move(s)) {}
    bool IsDone() const { return mState && mState->done; }
    /// The result; only meaningful once IsDone.
    const T& Result() const { return *mState->value; }

    bool await_ready() const noexcept { return !mState || mState->done; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) {
        WaitState& w = Detail::BeginWait(h, WaitState::Kind::Until);
        w.test = [](const void* ctx) { return static_cast<const Detail::TaskState<T>*>(ctx)->done; };
        w.context = mState.get();
    }
    T await_resume() const { return *mState->value; }

private:
    std::shared_ptr<Detail::TaskState<T>> mState;
};

template <> class Task<void> {
public:
    struct promise_type : Detail::TaskPromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() { this->state->done = true; }
    };

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<void>> s) : mState(std::move(s)) {}
    bool IsDone() const { return mState && mState->done; }

    bool await_ready() const noexcept { return !mState || mState->done; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) {
        WaitState& w = Detail::BeginWait(h, WaitState::Kind::Until);
        w.test = [](const void* ctx) { return static_cast<const Detail::TaskState<void>*>(ctx)->done; };
        w.context = mState.get();
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<Detail::TaskState<void>> mState;
};

/// Real-time delay for tasks.
inline WaitForSecondsRealtime Delay(double seconds) {
    return WaitForSecondsRealtime(seconds);
}

} // namespace Engine
