// Counts heap allocations at the C allocator: malloc, calloc, realloc and the aligned forms are interposed
// for the whole process, so allocations inside SDL and other C libraries count as well as `new` (which
// allocates through malloc here). Include in exactly one file of a benchmark program (the replacement
// functions must be defined once). With BENCH_ALLOC_TRACE=N in the environment,
// the first N allocations made while tracing is on print their call stacks (raw addresses; turn them into
// names with `addr2line -f -C -e PROGRAM OFFSET`).
#pragma once
// GCC sees malloc/free behind replaced operators as a mismatch; they are the matching pair here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace Bench {
inline std::atomic<long long> gAllocations{0};
inline long long Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}

inline std::atomic<long long> gTracesLeft{0};
inline thread_local bool tTracing = false;

/// Starts printing the stacks of the next allocations, as many as BENCH_ALLOC_TRACE says.
inline void TraceAllocations() {
    const char* n = std::getenv("BENCH_ALLOC_TRACE");
    gTracesLeft.store(n ? std::atoll(n) : 0, std::memory_order_relaxed);
}

inline void Counted() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // The guard keeps the unwinder's own first allocations out of the trace.
    if (tTracing || gTracesLeft.load(std::memory_order_relaxed) <= 0) return;
    tTracing = true;
    gTracesLeft.fetch_sub(1, std::memory_order_relaxed);
    void* frames[32];
    backtrace_symbols_fd(frames, backtrace(frames, 32), STDERR_FILENO);
    static const char kEnd[] = "--- end of allocation stack\n";
    [[maybe_unused]] auto written = write(STDERR_FILENO, kEnd, sizeof kEnd - 1);
    tTracing = false;
}
} // namespace Bench

// glibc's own allocator under its internal names: the interposed functions count and pass on to these.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);

void* malloc(std::size_t size) noexcept {
    Bench::Counted();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Bench::Counted();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    Bench::Counted();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) noexcept {
    Bench::Counted();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) noexcept {
    Bench::Counted();
    void* p = __libc_memalign(align, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

void* operator new(std::size_t size) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
