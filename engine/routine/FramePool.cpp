#include "engine/routine/FramePool.h"
#include <new>

namespace Engine::FramePool {

namespace {
// Sizes are rounded up to this step; frames past the largest class go to the heap directly.
constexpr std::size_t STEP = 64;
constexpr std::size_t CLASSES = 64;
#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every frame comes from the heap, so that it still sees frames used
// after their routine ended.
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

// A free block holds the link to the next free block of its class.
struct FreeBlock {
    FreeBlock* next;
};
// Constant-initialised, so it is ready before any static constructor and needs no destructor.
FreeBlock* sFree[CLASSES] = {};

std::size_t ClassOf(std::size_t size) {
    return (size + STEP - 1) / STEP;
}
} // namespace

void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= CLASSES || !POOLED) return ::operator new(size);
    if (FreeBlock* b = sFree[c]) {
        sFree[c] = b->next;
        return b;
    }
    return ::operator new(c* STEP);
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (c >= CLASSES || !POOLED) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = sFree[c];
    sFree[c] = b;
}

bool Pooled() {
    return POOLED;
}

} // namespace Engine::FramePool
