// Storage for routine coroutine frames: a freed frame is kept on a list for its size class and handed
// to the next routine of that size, so that routines started all through a round allocate only until
// the pool holds as many frames as were ever alive at once. Main thread only, like routines.
#pragma once
#include <cstddef>

namespace Engine::FramePool {

/// A block of at least `size` bytes, aligned for any frame.
void* Allocate(std::size_t size);
/// Gives back a block that Allocate returned for this size.
void Free(void* block, std::size_t size) noexcept;
/// False in sanitizer builds, where every block comes from and goes back to the heap.
bool Pooled();

} // namespace Engine::FramePool
