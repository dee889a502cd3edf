// Mixer throughput: 32 looping voices resampled (44.1 kHz clips at assorted pitches) into stereo 48 kHz
// in 512-frame device buffers. Reports seconds of audio mixed per CPU second, the cost per voice-frame,
// and, from the same run, the cost of copying one output frame with memcpy for scale. "allocs/render"
// and "allocs/frame" count heap allocations in the mixer and in whole frames with playing sources
// (both should be 0 in steady state). The mixer runs on the best instruction set the CPU has and on each
// one built for it, beside a scalar loop in mono and in stereo.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerCore.h"
#include "engine/audio/WideResampler.h"
#include "engine/scene/GameObject.h"
#include "support/MeasureFrames.h"
#include "support/MixerWorkload.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstring>
#include <hwy/targets.h>
#include <string>
#include <vector>

namespace {

constexpr int RATE = Bench::MIX_RATE;
constexpr int BUFFER = Bench::MIX_BUFFER;

double MemcpyNanosPerFrame() {
    std::vector<float> from(BUFFER * 2, 0.25f), to(BUFFER * 2);
    const int rounds = 200000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        std::memcpy(to.data(), from.data(), sizeof(float) * from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / (double(rounds) * BUFFER);
}

void MixVoices(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const int channels = static_cast<int>(state.range(1));
    Engine::MixerCore core(RATE);
    const std::vector<float> clip = Bench::MixClip(channels);
    Bench::StartMixVoices(core, clip, channels, voices);
    std::vector<float> out(BUFFER * 2);
    int64_t frames = 0;
    const long long allocationsBefore = Bench::Allocations();
    for (auto _ : state) {
        core.Render(out.data(), BUFFER);
        benchmark::DoNotOptimize(out.data());
        frames += BUFFER;
    }
    state.counters["allocs/render"] =
        double(Bench::Allocations() - allocationsBefore) / double(std::max<int64_t>(1, frames / BUFFER));
    const double seconds = double(frames) / RATE;
    state.counters["x_realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    state.counters["ns_per_voice_frame"] = benchmark::Counter(
        double(frames) * voices * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    const double memcpyNs = MemcpyNanosPerFrame();
    state.counters["memcpy_ns_per_frame"] = memcpyNs;
    state.counters["voice_frame_vs_memcpy"] = benchmark::Counter(
        double(frames) * voices * 1e-9 * memcpyNs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The plain scalar loop (support/MixerWorkload.h) that the mixer is measured against.
void ScalarReference(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    const std::vector<float> clip = Bench::MixClip(channels);
    Bench::ScalarMix scalar(clip, channels, 32);
    std::vector<float> out(BUFFER * 2);
    int64_t frames = 0;
    for (auto _ : state) {
        scalar.Render(out.data());
        benchmark::DoNotOptimize(out.data());
        frames += BUFFER;
    }
    state.counters["x_realtime"] = benchmark::Counter(double(frames) / RATE, benchmark::Counter::kIsRate);
    state.counters["ns_per_voice_frame"] = benchmark::Counter(
        double(frames) * scalar.voices() * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The mixer held to one instruction set (each one built that this CPU runs), so that each is measured
// against the scalar loop in the same run.
void MixVoicesOn(benchmark::State& state, int64_t target) {
    hwy::SetSupportedTargetsForTest(target);
    state.SetLabel(Engine::WideResampler::TargetName());
    MixVoices(state);
    hwy::SetSupportedTargetsForTest(0);
}

// Whole frames with 32 moving, spatial, looping sources on the offline backend: the main-thread side
// (per-frame voice updates) and the audio for one frame. Unheard, nobody reads the output (as in a
// headless run), so the voices and the clock only advance; heard, the frame's audio is mixed and read.
void FrameWith32Sources(benchmark::State& state, bool heard) {
    Engine::Runtime runtime;
    auto owned = std::make_unique<Engine::AudioSystem>(
        Engine::AudioSystem::Config{Engine::AudioSystem::Backend::Offline});
    Engine::AudioSystem* audio = owned.get();
    runtime.AddSystem(std::move(owned));
    audio->SetCapture(heard);
    auto clip = Engine::AudioClip::Create("tone", std::vector<float>(44100, 0.01f), 1, 44100);
    std::vector<Engine::AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        auto* s = Engine::GameObject::Create("s")->AddComponent<Engine::AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->spatialBlend = 1.0f;
        s->pitch = 0.8f + 0.013f * i;
        s->Play();
        sources.push_back(s);
    }
    struct Mover : Engine::Component {
        std::vector<Engine::AudioSource*>* sources;
        float t = 0;
        void Update() override {
            t += 0.01f;
            for (size_t i = 0; i < sources->size(); ++i)
                (*sources)[i]->transform().SetPosition({std::sin(t + float(i)) * 5.0f, 1.0f, 0.0f});
        }
    };
    Engine::GameObject::Create("mover")->AddComponent<Mover>()->sources = &sources;
    // Reads and drops the mixed frames, keeping the buffer's storage.
    struct Listener : Engine::Component {
        Engine::AudioSystem* audio = nullptr;
        void Update() override { audio->captured().clear(); }
    };
    Engine::GameObject::Create("listener")->AddComponent<Listener>()->audio = audio;
    Bench::MeasureFrames(state, runtime, 10);
}
void FrameWith32SourcesUnheard(benchmark::State& state) {
    FrameWith32Sources(state, false);
}
void FrameWith32SourcesMixed(benchmark::State& state) {
    FrameWith32Sources(state, true);
}

} // namespace

// The machine the figures come from is shared: five repetitions each, reported as their mean, median and
// spread.
BENCHMARK(FrameWith32SourcesUnheard);
BENCHMARK(FrameWith32SourcesMixed);
BENCHMARK(ScalarReference)->Arg(1)->Arg(2)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(MixVoices)
    ->Args({32, 1})
    ->Args({32, 2})
    ->Args({1, 1})
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    for (const int64_t target : hwy::SupportedAndGeneratedTargets()) {
        const std::string name = std::string("MixVoicesOn/") + hwy::TargetName(target);
        benchmark::RegisterBenchmark(name.c_str(), MixVoicesOn, target)
            ->Args({32, 1})
            ->Args({32, 2})
            ->UseRealTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
