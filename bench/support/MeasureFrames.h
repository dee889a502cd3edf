// Steps a runtime once per benchmark iteration after a warm-up and reports the heap allocations per
// frame in steady state as "allocs/frame". Brings in the counting allocator: include it in the one
// source file of a benchmark program.
#pragma once
#include "AllocationCounter.h"
#include "engine/core/Runtime.h"
#include <benchmark/benchmark.h>
#include <functional>

namespace Bench {

/// `afterWarmup`, when given, runs once between the warm-up and the measured frames.
inline void MeasureFrames(benchmark::State& state, Engine::Runtime& runtime, int warmupFrames,
                          const std::function<void()>& afterWarmup = {}) {
    for (int i = 0; i < warmupFrames; ++i)
        runtime.Step();
    if (afterWarmup) afterWarmup();
    TraceAllocations();
    const long long before = Allocations();
    long long frames = 0;
    for (auto _ : state) {
        runtime.Step();
        ++frames;
    }
    gTracesLeft.store(0, std::memory_order_relaxed);
    state.counters["allocs/frame"] =
        static_cast<double>(Allocations() - before) / static_cast<double>(frames ? frames : 1);
}

} // namespace Bench
