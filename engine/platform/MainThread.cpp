// A locked queue of calls; drained on the main thread.
#include "engine/platform/MainThread.h"
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace Engine::Platform {

namespace {
struct Queue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> calls;
    // Set with every post, under the lock: most frames find nothing and need not take the lock. A post
    // that comes just after the look waits for the next frame, as it would a moment later.
    std::atomic<bool> waiting{false};
};
Queue& Q() {
    static Queue q;
    return q;
}
} // namespace

void MainThread::Post(std::function<void()> call) {
    Queue& q = Q();
    {
        std::lock_guard lock(q.mutex);
        q.calls.push_back(std::move(call));
        q.waiting.store(true, std::memory_order_release);
    }
    q.posted.notify_all();
}

void MainThread::Post(std::weak_ptr<const void> owner, std::function<void()> call) {
    Post([owner = std::move(owner), call = std::move(call)] {
        if (!owner.expired()) call();
    });
}

void MainThread::RunPending() {
    Queue& q = Q();
    // A vector, not a deque: an empty one costs no allocation, and most frames have nothing to run.
    if (!q.waiting.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        q.waiting.store(false, std::memory_order_relaxed);
        if (q.calls.empty()) return;
        batch.assign(std::make_move_iterator(q.calls.begin()), std::make_move_iterator(q.calls.end()));
        q.calls.clear();
    }
    // Calls posted while this batch runs wait for the next frame.
    for (auto& call : batch)
        call();
}

bool MainThread::WaitForPending(std::chrono::milliseconds timeout) {
    Queue& q = Q();
    std::unique_lock lock(q.mutex);
    return q.posted.wait_for(lock, timeout, [&] { return !q.calls.empty(); });
}

size_t MainThread::pendingCount() {
    Queue& q = Q();
    std::lock_guard lock(q.mutex);
    return q.calls.size();
}

} // namespace Engine::Platform
