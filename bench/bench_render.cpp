// Frame cost of drawing 2,000 sprites and 500 particles, through the null backend (headless) and the
// SDL software renderer (offscreen screenshots), also as pixel art (a 180-row picture snapped to a
// palette): CPU time per frame, draw calls and heap allocations per frame as counters. The software
// renderer draws them turned at random and, as the game's boxes and panels are, axis-aligned (the
// argument "aligned"): SDL takes different paths for the two.
#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/video/Window.h"
#include "support/AllocationCounter.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>

using namespace Engine;

namespace {

constexpr int SPRITES = 2000;
// Emission alone would hold more than this: 1000 a second living 2 seconds makes 2000, so the cap
// decides how many are alive.
constexpr int PARTICLES = 500;

Camera* BuildScene(bool aligned = false) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    const SpriteShape shapes[] = {SpriteShape::Box,     SpriteShape::Circle, SpriteShape::RoundedBox,
                                  SpriteShape::Capsule, SpriteShape::Ring,   SpriteShape::Polygon};
    for (int i = 0; i < SPRITES; ++i) {
        GameObject* g = GameObject::Create("Sprite");
        g->transform().SetPosition({Random::Range(-8.5f, 8.5f), Random::Range(-4.8f, 4.8f)});
        const float turn = Random::Range(0.0f, 360.0f); // drawn either way: the same scene otherwise
        if (!aligned) g->transform().SetEulerAngles({0, 0, turn});
        auto* s = g->AddComponent<SpriteRenderer>();
        s->m_Shape.shape = shapes[i % 6];
        s->m_Shape.size = {Random::Range(0.1f, 0.5f), Random::Range(0.1f, 0.5f)};
        s->m_Color = {Random::value(), Random::value(), Random::value(), 1.0f};
        s->m_SortingOrder = i % 4;
    }
    auto* ps = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
    ps->main.maxParticles = PARTICLES;
    ps->main.startLifetime = 2.0f;
    ps->main.startSize = 0.2f;
    ps->main.startSpeed = 1.0f;
    ps->emission.rateOverTime = 1000.0f;
    ps->m_SortingOrder = 10;
    return camera;
}

void RunFrames(benchmark::State& state, Runtime& runtime) {
    // At 1/60 second a frame, 500 particles take about 30 frames, so 90 leave a margin.
    runtime.RunFrames(90); // fills the particle system to its cap
    RenderSystem& rs = runtime.GetSystem<RenderSystem>();
    double drawCalls = 0, triangles = 0;
    // Read after the warm-up, so building the scene and early growth stay out of the count.
    const long long allocationsBefore = Bench::Allocations();
    for (auto _ : state) {
        runtime.Step();
        // The stats describe the frame just stepped, so they are summed after Step() and averaged
        // below.
        drawCalls += rs.lastFrameStats().drawCalls;
        triangles += rs.lastFrameStats().triangles;
    }
    state.counters["drawCalls/frame"] = drawCalls / static_cast<double>(state.iterations());
    state.counters["triangles/frame"] = triangles / static_cast<double>(state.iterations());
    // Taken from the last frame alone, not averaged over the run.
    state.counters["renderers/frame"] = rs.lastFrameStats().renderers;
    // The lower bound of 1 keeps the divisor from being zero.
    state.counters["allocs/frame"] = static_cast<double>(Bench::Allocations() - allocationsBefore) /
                                     static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_Frame_NullBackend(benchmark::State& state) {
    Runtime runtime(Runtime::Config{1.0f / 60.0f, 7u, true});
    runtime.GetSystem<RenderSystem>().UseNullBackend(1280, 720);
    BuildScene();
    RunFrames(state, runtime);
}
BENCHMARK(BM_Frame_NullBackend)->Unit(benchmark::kMillisecond);

/// A 1280x720 offscreen window drawn by the software renderer; false (and the benchmark skipped) without one.
bool OpenOffscreenWindow(benchmark::State& state) {
    // SDL picks its video driver when video starts, so this must precede Window::Open. The final 1
    // replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (Window::Open({1280, 720, false, true})) return true;
    // SkipWithError does not leave the function, so callers must return on false.
    state.SkipWithError(("no offscreen window: " + Window::lastError()).c_str());
    return false;
}

void BM_Frame_SoftwareRenderer(benchmark::State& state) {
    Runtime runtime(Runtime::Config{1.0f / 60.0f, 7u, true});
    if (!OpenOffscreenWindow(state)) return;
    runtime.GetSystem<RenderSystem>();
    BuildScene(state.range(0) != 0);
    RunFrames(state, runtime);
    Window::Close();
}
BENCHMARK(BM_Frame_SoftwareRenderer)->ArgName("aligned")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Frame_SoftwareRendererPixelArt(benchmark::State& state) {
    Runtime runtime(Runtime::Config{1.0f / 60.0f, 7u, true});
    if (!OpenOffscreenWindow(state)) return;
    runtime.GetSystem<RenderSystem>();
    Camera* camera = BuildScene();
    // A quarter of the window's 720 rows. Set before RunFrames, so the warm-up already draws this
    // way.
    camera->m_PixelRows = 180;
    camera->m_Palette = {Color::FromRGB(0x111122), Color::FromRGB(0x3B5DC9), Color::FromRGB(0x41A6F6),
                         Color::FromRGB(0xF4F4F4), Color::FromRGB(0xFFCD75), Color::FromRGB(0xB13E53)};
    RunFrames(state, runtime);
    Window::Close();
}
BENCHMARK(BM_Frame_SoftwareRendererPixelArt)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, so it must stay outside the unnamed namespace.
BENCHMARK_MAIN();
