// The mixer's figures on the browser build's instruction set (WebAssembly SIMD128), run under node: 32
// voices through the mixer and through the scalar loop, in mono and in stereo, rounds of the two
// interleaved; prints one JSON line per case with the median nanoseconds per 512-frame render of each.
#include "engine/audio/MixerCore.h"
#include "engine/audio/WideResampler.h"
#include "support/MixerWorkload.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int VOICES = 32;
constexpr int ROUNDS = 15;
constexpr int RENDERS = 400;

template <class F> double NanosPerRender(F&& render, float* out) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < RENDERS; ++i)
        render(out);
    const auto t1 = std::chrono::steady_clock::now();
    // Reading the output keeps the work from being left out.
    volatile float sink = out[0];
    (void)sink;
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / RENDERS;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main() {
    for (int channels : {1, 2}) {
        const std::vector<float> clip = Bench::MixClip(channels);
        Engine::MixerCore core(Bench::MIX_RATE);
        Bench::StartMixVoices(core, clip, channels, VOICES);
        Bench::ScalarMix scalar(clip, channels, VOICES);
        std::vector<float> out(2 * Bench::MIX_BUFFER);
        std::vector<double> mixed, plain;
        for (int round = 0; round < ROUNDS; ++round) {
            mixed.push_back(NanosPerRender([&](float* o) { core.Render(o, Bench::MIX_BUFFER); }, out.data()));
            plain.push_back(NanosPerRender([&](float* o) { scalar.Render(o); }, out.data()));
        }
        std::printf(
            "{\"target\":\"%s\",\"voices\":%d,\"channels\":%d,\"mixer_ns\":%.0f,\"scalar_ns\":%.0f}\n",
            Engine::WideResampler::TargetName(), VOICES, channels, Median(mixed), Median(plain));
    }
    return 0;
}
