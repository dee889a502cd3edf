// The waits a Routine or Task can co_await. Scaled waits follow Time::time (they stop with time scale
// 0); real-time waits follow Time::realtimeSinceStartup. A frame wait, even of 0 seconds, resumes no
// earlier than the next frame.
#pragma once
#include "engine/base/Time.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WaitState.h"
#include "engine/scene/AsyncOperation.h"
#include <memory>

namespace Engine {

namespace Detail {

template <typename P> void EnsureSlot(std::coroutine_handle<P> h) {
    if (!h.promise().slot) CurrentScheduler().Adopt(h, &h.promise());
}

/// `until` is the clock reading a timed wait ends at (Scaled and Realtime); the scheduler notes it.
template <typename P>
WaitState& BeginWait(std::coroutine_handle<P> h, WaitState::Kind kind, double until = 0.0) {
    EnsureSlot(h);
    WaitState& w = h.promise().wait;
    w.kind = kind;
    w.frame = Time::frameCount();
    w.until = until;
    CurrentScheduler().NoteWait(w);
    return w;
}

/// At the end of a nested coroutine: continue the parent now; at the end of a root: tell the scheduler.
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        PromiseBase& p = h.promise();
        if (p.parent) {
            p.slot->leaf = p.parent;
            p.slot->leafPromise = p.parentPromise;
            p.parentPromise->wait.kind = WaitState::Kind::None;
            return p.parent;
        }
        if (p.slot) p.slot->done = true;
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

} // namespace Detail

/// Resumes in the next frame's routine phase.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) {
        Detail::BeginWait(h, WaitState::Kind::NextFrame);
    }
    void await_resume() const noexcept {}
};

/// Waits in scaled game time.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) {
        Detail::BeginWait(h, WaitState::Kind::Scaled, static_cast<double>(Time::time()) + seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits in real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) {
        Detail::BeginWait(h, WaitState::Kind::Realtime, Time::realtimeSinceStartup() + seconds);
    }
    void await_resume() const noexcept {}
};

/// Resumes after this frame's rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) {
        Detail::BeginWait(h, WaitState::Kind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

/// Resumes after the next fixed step's physics.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) {
        Detail::BeginWait(h, WaitState::Kind::FixedUpdate);
    }
    void await_resume() const noexcept {}
};

/// Checks the predicate once a frame (from the next frame on) and resumes when it holds.
template <typename F> struct WaitUntil {
    F predicate;
    explicit WaitUntil(F f) : predicate(std::move(f)) {}
    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) {
        WaitState& w = Detail::BeginWait(h, WaitState::Kind::Until);
        w.test = [](const void* ctx) { return static_cast<const WaitUntil*>(ctx)->predicate(); };
        w.context = this;
    }
    void await_resume() const noexcept {}
};

/// Resumes when the predicate stops holding.
template <typename F> auto WaitWhile(F f) {
    return WaitUntil([f = std::move(f)]() { return !f(); });
}

/// Awaiting a scene load or unload resumes once it is done.
struct OperationAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return !op || op->isDone(); }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) {
        WaitState& w = Detail::BeginWait(h, WaitState::Kind::Until);
        w.test = [](const void* ctx) { return static_cast<const AsyncOperation*>(ctx)->isDone(); };
        w.context = op.get();
    }
    void await_resume() const noexcept {}
};

inline OperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) {
    return {std::move(op)};
}

} // namespace Engine
