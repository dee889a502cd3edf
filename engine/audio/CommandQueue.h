// Single-producer single-consumer ring of fixed capacity: the main thread pushes, the audio thread pops.
// Neither side ever blocks or allocates; a full ring makes TryPush return false and the producer keeps
// the command for a later attempt.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace Engine {

template <typename T, size_t CAPACITY> class CommandQueue {
    static_assert((CAPACITY & (CAPACITY - 1)) == 0, "capacity must be a power of two");

public:
    /// Producer side only. False when the ring is full (nothing is written).
    bool TryPush(const T& item) {
        const size_t head = mHead.load(std::memory_order_relaxed);
        if (head - mTail.load(std::memory_order_acquire) >= CAPACITY) return false;
        mItems[head & (CAPACITY - 1)] = item;
        mHead.store(head + 1, std::memory_order_release);
        return true;
    }
    /// Consumer side only. False when the ring is empty.
    bool TryPop(T& out) {
        const size_t tail = mTail.load(std::memory_order_relaxed);
        if (tail == mHead.load(std::memory_order_acquire)) return false;
        out = mItems[tail & (CAPACITY - 1)];
        mTail.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, CAPACITY> mItems{};
    alignas(64) std::atomic<size_t> mHead{0};
    alignas(64) std::atomic<size_t> mTail{0};
};

} // namespace Engine
