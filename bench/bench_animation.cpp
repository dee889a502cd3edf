// Cost of the animator system: many animators playing looping clips with transform and float-property
// curves and events every cycle. "allocs/frame" counts heap allocations per frame in steady state
// (should be 0: bindings are resolved once and events pass their stored arguments).
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "support/MeasureFrames.h"
#include <benchmark/benchmark.h>

namespace {

// Receives what the clip drives: the animator reaches alpha through the registered getter and
// setter, and events reach cycles through the handler. The lambdas capture this, so they are valid
// just as long as the component lives.
class Target : public Engine::Component {
public:
    Target() {
        RegisterFloatProperty(
            "alpha", [this] { return alpha; }, [this](float v) { alpha = v; });
        RegisterHandler("Evt_Cycle", [this](const Engine::MessageArg& arg) { cycles += arg.integer(); });
    }
    float alpha = 0.0f;
    int cycles = 0;
};

std::shared_ptr<const Engine::AnimatorController> Controller() {
    using namespace Engine;
    AnimationClip clip("Bob");
    clip.SetLoop().SetLength(0.5f);
    clip.Curve("", AnimatedProperty::LocalPositionY, AnimationCurve::EaseInOut(0.0f, 0.0f, 0.5f, 1.0f));
    // The "child" curves need an object of that name below the animator's own, which the benchmark
    // creates.
    clip.Curve("child", AnimatedProperty::RotationZ, AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 360.0f));
    // Scale rises from 1 to 1.2 at 0.25 s and returns to 1 at 0.5 s, so the loop restarts without
    // a jump.
    clip.Curve("child", AnimatedProperty::LocalScaleX, AnimationCurve{{0, 1}, {0.25f, 1.2f}, {0.5f, 1}});
    clip.Float("", "alpha", AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f));
    // The events at the start, the middle and the end each carry 1, which the handler adds to
    // cycles.
    clip.StartEvent("Evt_Cycle", 1).Event(0.25f, "Evt_Cycle", 1).EndEvent("Evt_Cycle", 1);
    AnimatorController c;
    c.AddState("Bob", std::move(clip));
    return std::make_shared<const AnimatorController>(std::move(c));
}

void BM_Animate_1000Animators(benchmark::State& state) {
    Engine::Runtime runtime;
    // One const controller is shared by the 1000 animators, so the clip is built once.
    auto controller = Controller();
    for (int i = 0; i < 1000; ++i) {
        auto* g = Engine::GameObject::Create("a");
        Engine::GameObject::Create("child", g);
        g->AddComponent<Target>();
        g->AddComponent<Engine::Animator>()->SetController(controller);
    }
    for (int i = 0; i < 40; ++i)
        runtime.Step(); // bindings resolved, events have fired
    // Read after the warm-up steps, so setup allocations stay out of the counter.
    const long long before = Bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        runtime.Step();
        ++frames;
    }
    // Dividing by at least 1 keeps the counter finite if no frame ran.
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::Allocations() - before) / static_cast<double>(frames ? frames : 1);
}

void BM_CurveEvaluate_8Keys(benchmark::State& state) {
    Engine::AnimationCurve curve;
    // Keys sit at times 0 to 7 with values 0, 1, 2, 0, 1, 2, 0, 1.
    for (int i = 0; i < 8; ++i)
        curve.AddKey({static_cast<float>(i), static_cast<float>(i % 3), 0.5f, -0.5f});
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        // The test sees the time just evaluated, so each sweep samples once past the last key, at
        // about 7.007, before returning to 0.
        t = t > 7.0f ? 0.0f : t + 0.013f;
    }
}

} // namespace

BENCHMARK(BM_Animate_1000Animators);
BENCHMARK(BM_CurveEvaluate_8Keys);
BENCHMARK_MAIN();
