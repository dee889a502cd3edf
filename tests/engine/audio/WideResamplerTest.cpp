// The wide resampler on each instruction set it was built for that this CPU runs, against linear
// interpolation in double precision: within 2e-5 of it for samples in [-0.5, 0.5] and gains up to 1
// (the float positions of a group's lanes), keeping to its contract on what it does and leaves.
#include "engine/audio/WideResampler.h"
#include "OnEachTarget.h"
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int64_t FRAMES = 600;
constexpr int COUNT = 256;
constexpr float UNTOUCHED = 7.0f;

struct SpanCase {
    int channels;
    double step;
    bool ramp;
    int64_t startFrame; // far from the clip's end, or near enough that a group's taps would pass it
};

class WideResamplerSpans : public Testing::OnEachTarget<SpanCase> {};

TEST_P(WideResamplerSpans, MixWholeGroupsInsideTheClipAndAdvancePastThem) {
    const SpanCase c = param();
    // Exactly the clip's size, so that a tap past its end reads outside the allocation (caught by ASan).
    std::vector<float> clip(static_cast<size_t>(FRAMES * c.channels));
    uint32_t x = 99u;
    for (float& v : clip) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<float>(x >> 8) / 16777216.0f - 0.5f;
    }
    std::vector<float> l(COUNT, UNTOUCHED), r(COUNT, UNTOUCHED);
    const uint64_t step = static_cast<uint64_t>(c.step * 4294967296.0);
    const uint64_t start = (static_cast<uint64_t>(c.startFrame) << 32) | 0x9e3779b9u;
    const float gl0 = 0.8f, gr0 = 0.3f;
    const float dl = c.ramp ? -0.002f : 0.0f, dr = c.ramp ? 0.0025f : 0.0f;
    uint64_t pos = start;
    float gl = gl0, gr = gr0;
    const int done = Engine::WideResampler::MixSpan(clip.data(), c.channels, FRAMES, pos, step, l.data(),
                                                    r.data(), COUNT, gl, gr, dl, dr);

    ASSERT_GE(done, 0);
    ASSERT_LE(done, COUNT);
    EXPECT_EQ(pos, start + step * static_cast<uint64_t>(done));
    EXPECT_NEAR(gl, gl0 + dl * done, 1e-5);
    EXPECT_NEAR(gr, gr0 + dr * done, 1e-5);
    if (done > 0) {
        const uint64_t lastTap = ((start + step * static_cast<uint64_t>(done - 1)) >> 32) + 1;
        ASSERT_LT(lastTap, static_cast<uint64_t>(FRAMES)) << "a tap lies past the clip's end";
    }
    // Every SIMD target takes all of a span far from the clip's end but for a last part group; steps of 2
    // and more are left to the caller.
    const bool farFromEnd = c.startFrame + static_cast<int64_t>(c.step * COUNT) + 40 < FRAMES;
    if (c.step >= 2.0) {
        EXPECT_EQ(done, 0);
    } else if (target() != HWY_SCALAR && farFromEnd) {
        EXPECT_GT(done, COUNT - 16);
    }
    for (int i = 0; i < COUNT; ++i) {
        if (i >= done) {
            ASSERT_EQ(l[i], UNTOUCHED) << "frame " << i << " past the frames done";
            ASSERT_EQ(r[i], UNTOUCHED) << "frame " << i << " past the frames done";
            continue;
        }
        const uint64_t p = start + step * static_cast<uint64_t>(i);
        const size_t k = static_cast<size_t>(p >> 32);
        const double f = static_cast<double>(p & 0xffffffffu) / 4294967296.0;
        for (int side = 0; side < 2; ++side) {
            const size_t ch = c.channels == 2 ? static_cast<size_t>(side) : 0;
            const double a = clip[k * c.channels + ch], b = clip[(k + 1) * c.channels + ch];
            const double gain = side == 0 ? gl0 + dl * (i + 1.0) : gr0 + dr * (i + 1.0);
            const double want = UNTOUCHED + (a + (b - a) * f) * gain;
            ASSERT_NEAR((side == 0 ? l : r)[i], want, 2e-5) << "frame " << i << " side " << side;
        }
    }
}

// Steps of 0 (a pitch of 0 holds its frame), in the narrow window, at its edge, in the wide one and past it
// (nothing done); far from the clip's end and near it, where a group's taps would pass the last frame.
INSTANTIATE_TEST_SUITE_P(
    Targets, WideResamplerSpans,
    testing::Combine(testing::Values(SpanCase{1, 0.0, true, 7}, SpanCase{1, 0.37, false, 3},
                                     SpanCase{1, 0.9999, true, 0}, SpanCase{1, 1.0, true, 0},
                                     SpanCase{1, 1.61, true, 2}, SpanCase{1, 1.999, false, 500},
                                     SpanCase{1, 2.0, false, 0}, SpanCase{2, 0.37, true, 3},
                                     SpanCase{2, 0.9999, false, 0}, SpanCase{2, 1.0, false, 0},
                                     SpanCase{2, 1.61, false, 2}, SpanCase{2, 1.999, true, 500},
                                     SpanCase{2, 0.75, true, 560}, SpanCase{2, 2.0, true, 0}),
                     Testing::EachTarget()),
    Testing::TargetName());

} // namespace
