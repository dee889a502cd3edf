// Hands work from worker threads (network fetches) to the main thread, where it runs at the start of
// the next frame, before input. Everything the game sees from a service arrives this way.
#pragma once
#include <chrono>
#include <functional>
#include <memory>

namespace Engine::Platform {

class MainThread {
public:
    /// Queues a call for the main thread; safe from any thread. Calls run in the order they were posted.
    static void Post(std::function<void()> call);
    /// As Post, but the call is dropped when `owner` has expired by the time it would run; services
    /// pass a token they hold so that answers never reach a destroyed service.
    static void Post(std::weak_ptr<const void> owner, std::function<void()> call);
    /// Runs every call queued so far (the platform system does this at the start of each frame).
    static void RunPending();
    /// Blocks the caller until a call is queued or the time-out passes; true when one is waiting.
    /// For tests and shut-down, which wait for a worker without stepping frames blindly.
    static bool WaitForPending(std::chrono::milliseconds timeout);
    /// Number of calls waiting.
    static size_t pendingCount();
};

} // namespace Engine::Platform
