// Frame cost of the engine core: idle components, and components that each run a routine. The
// "allocs/frame" counter is the number of heap allocations per frame in steady state (should be 0).
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "support/MeasureFrames.h"
#include <benchmark/benchmark.h>

namespace {

class Idle : public Engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

class Looper : public Engine::Component {
public:
    int ticks = 0;
    void Start() override { StartRoutine(Loop()); }
    Engine::Routine Loop() {
        for (;;) {
            ++ticks;
            co_await Engine::WaitForNextFrame{};
        }
    }
};

template <typename T> void RunFrames(benchmark::State& state) {
    Engine::Runtime runtime;
    for (int i = 0; i < 1000; ++i)
        Engine::GameObject::Create("c")->AddComponent<T>();
    Bench::MeasureFrames(state, runtime, 10);
}

void BM_Frame_1000IdleComponents(benchmark::State& state) {
    RunFrames<Idle>(state);
}
void BM_Frame_1000ComponentsWithRoutines(benchmark::State& state) {
    RunFrames<Looper>(state);
}

} // namespace

BENCHMARK(BM_Frame_1000IdleComponents);
BENCHMARK(BM_Frame_1000ComponentsWithRoutines);
BENCHMARK_MAIN();
