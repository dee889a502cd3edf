// The mixer core against plain double-precision arithmetic: every output frame of a mono or stereo voice at
// steps on both sides of the wide path's limits, looping and not, with and without a gain ramp; clips at
// other rates rendered in odd pieces; bus gains up a tree of buses; and advancing without mixing.
#include "engine/audio/MixerCore.h"
#include "OnEachTarget.h"
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

using Engine::MixerCommand;
using Engine::MixerCore;

constexpr int RATE = 48000;
constexpr int CLIP_FRAMES = 1000;
constexpr int BLOCKS = 4;

std::vector<float> NoiseClip(int channels = 1) {
    std::vector<float> s(static_cast<size_t>(CLIP_FRAMES * channels));
    uint32_t x = 12345u;
    for (float& v : s) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<float>(x >> 8) / 16777216.0f - 0.5f;
    }
    return s;
}

// Linear interpolation at the 32.32 position the core steps through; the tap after the last frame is
// the first when looping and silence otherwise.
double Reference(const std::vector<float>& s, int channels, int channel, uint64_t pos, bool loop,
                 bool& ended) {
    const size_t frames = s.size() / static_cast<size_t>(channels);
    uint64_t idx = pos >> 32;
    if (idx >= frames) {
        if (!loop) {
            ended = true;
            return 0.0;
        }
        idx %= frames;
    }
    const double f = static_cast<double>(pos & 0xffffffffu) / 4294967296.0;
    auto at = [&](size_t frame) { return static_cast<double>(s[frame * channels + channel]); };
    const double a = at(idx);
    const double b = idx + 1 < frames ? at(idx + 1) : (loop ? at(0) : 0.0);
    return a + (b - a) * f;
}

MixerCommand Start(Engine::ClipView clip, Engine::VoiceParams params, uint16_t voice = 0,
                   uint32_t generation = 1) {
    MixerCommand c;
    c.type = MixerCommand::Type::Start;
    c.voice = voice;
    c.generation = generation;
    c.clip = clip;
    c.params = params;
    return c;
}

struct Case {
    float pitch;
    bool loop;
    bool ramp;
    int channels = 1;
};

class MixerCoreResampling : public Testing::OnEachTarget<Case> {};

TEST_P(MixerCoreResampling, MatchesThePlainResamplerOnEveryFrame) {
    const Case c = param();
    const std::vector<float> clip = NoiseClip(c.channels);
    MixerCore core(RATE);
    const MixerCommand start =
        Start({clip.data(), CLIP_FRAMES, c.channels, RATE}, {0.5f, 0.25f, c.pitch, 0, c.loop, false});
    ASSERT_TRUE(core.Submit(start));

    std::vector<float> out(2 * MixerCore::BLOCK_FRAMES * BLOCKS);
    const int n = MixerCore::BLOCK_FRAMES;
    core.Render(out.data(), n);
    if (c.ramp) {
        MixerCommand update = start;
        update.type = MixerCommand::Type::Update;
        update.params.gainL = 0.1f;
        update.params.gainR = 0.6f;
        ASSERT_TRUE(core.Submit(update));
    }
    core.Render(out.data() + 2 * n, n * (BLOCKS - 1));

    const uint64_t step = static_cast<uint64_t>(static_cast<double>(c.pitch) * 4294967296.0 + 0.5);
    bool ended = false;
    uint64_t pos = 0;
    for (int i = 0; i < n * BLOCKS && !ended; ++i, pos += step) {
        const double xl = Reference(clip, c.channels, 0, pos, c.loop, ended);
        const double xr = Reference(clip, c.channels, c.channels - 1, pos, c.loop, ended);
        double gl = 0.5, gr = 0.25;
        if (c.ramp && i >= n) {
            const double t = std::min(1.0, static_cast<double>(i - n + 1) / n);
            gl = 0.5 + (0.1 - 0.5) * t;
            gr = 0.25 + (0.6 - 0.25) * t;
        }
        ASSERT_NEAR(out[2 * i], xl * gl, 2e-5) << "left frame " << i;
        ASSERT_NEAR(out[2 * i + 1], xr * gr, 2e-5) << "right frame " << i;
    }
    EXPECT_EQ(ended, !c.loop && c.pitch * n * BLOCKS > CLIP_FRAMES);
}

// Steps below, at and above the narrow window's limit (1), the wide window's (2)
// and beyond both, where the plain loop takes over; mono and stereo.
INSTANTIATE_TEST_SUITE_P(
    Steps, MixerCoreResampling,
    testing::Combine(
        testing::Values(Case{0.5f, true, false}, Case{0.9f, false, true}, Case{0.995f, true, false},
                        Case{1.0f, true, true}, Case{1.37f, false, false}, Case{1.37f, true, true},
                        Case{1.98f, true, false}, Case{1.999f, true, true}, Case{2.5f, true, false},
                        Case{3.7f, false, true}, Case{0.5f, true, false, 2}, Case{0.9f, false, true, 2},
                        Case{0.995f, true, false, 2}, Case{1.0f, true, true, 2}, Case{1.37f, false, false, 2},
                        Case{1.98f, true, false, 2}, Case{1.999f, true, true, 2}, Case{2.5f, true, false, 2}),
        Testing::EachTarget()),
    Testing::TargetName());

// Stereo and mono clips at and below the output rate, rendered in pieces of odd sizes so that blocks also
// begin between two source frames.
struct RateCase {
    int clipRate;
    int channels;
};

class MixerCoreRates : public Testing::OnEachTarget<RateCase> {};

TEST_P(MixerCoreRates, PiecesOfAnySizeInterpolateEveryFrameFromItsTwoTaps) {
    const RateCase param = this->param();
    std::vector<float> clip(static_cast<size_t>(CLIP_FRAMES * param.channels));
    for (size_t i = 0; i < clip.size(); ++i)
        clip[i] = 0.8f * std::sin(0.37f * static_cast<float>(i));
    MixerCore core(RATE);
    ASSERT_TRUE(core.Submit(Start({clip.data(), CLIP_FRAMES, param.channels, param.clipRate},
                                  {0.5f, 0.5f, 1.0f, 0, false, false}, 3)));

    std::vector<float> out;
    for (int piece : {1, 3, 250, 7, 339}) {
        std::vector<float> buffer(static_cast<size_t>(piece) * 2);
        core.Render(buffer.data(), piece);
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
    const double ratio = static_cast<double>(param.clipRate) / RATE;
    for (size_t i = 0; i < out.size() / 2; ++i) {
        const double position = static_cast<double>(i) * ratio;
        const size_t k = static_cast<size_t>(position);
        const double f = position - static_cast<double>(k);
        for (size_t c = 0; c < 2; ++c) {
            const size_t ch = param.channels == 2 ? c : 0;
            const double a = clip[k * param.channels + ch];
            const double b = clip[(k + 1) * param.channels + ch];
            ASSERT_NEAR(out[2 * i + c], (a + (b - a) * f) * 0.5, 2e-5) << "frame " << i << " channel " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, MixerCoreRates,
                         testing::Combine(testing::Values(RateCase{48000, 1}, RateCase{48000, 2},
                                                          RateCase{24000, 1}, RateCase{24000, 2},
                                                          RateCase{32000, 1}, RateCase{32000, 2}),
                                          Testing::EachTarget()),
                         Testing::TargetName());

// A constant clip through a bus inside a bus: steady gains multiply, and a gain change ramps over one
// block, reaching its target on the block's last frame.
TEST(MixerCoreBuses, GainsMultiplyUpTheTreeAndChangesRampOverOneBlock) {
    const std::vector<float> ones(CLIP_FRAMES, 1.0f);
    MixerCore core(RATE);
    core.SetBusParent(1, 0);
    core.SetBusParent(2, 1);
    core.SetBusGain(1, 0.5f);
    core.SetBusGain(2, 0.8f);
    core.SetBusCount(3);
    ASSERT_TRUE(core.Submit(Start({ones.data(), CLIP_FRAMES, 1, RATE}, {1.0f, 0.5f, 1.0f, 2, true, false})));

    const int n = MixerCore::BLOCK_FRAMES;
    std::vector<float> out(2 * n);
    core.Render(out.data(), n); // the first block ramps from the initial unity gains
    core.Render(out.data(), n);
    for (int i = 0; i < n; ++i) {
        ASSERT_NEAR(out[2 * i], 0.4f, 1e-6f) << "frame " << i;
        ASSERT_NEAR(out[2 * i + 1], 0.2f, 1e-6f) << "frame " << i;
    }
    core.SetBusGain(2, 0.2f);
    core.Render(out.data(), n);
    for (int i = 0; i < n; ++i) {
        const double g = 0.8 + (0.2 - 0.8) * (i + 1) / n;
        ASSERT_NEAR(out[2 * i], 0.5 * g, 1e-5) << "frame " << i;
    }
    core.SetBusGain(1, 1.0f);
    core.Render(out.data(), n);
    core.Render(out.data(), n);
    EXPECT_NEAR(out[0], 0.2f, 1e-6f);
    EXPECT_NEAR(out[2 * n - 1], 0.1f, 1e-6f);
}

// The device never sees a sample outside [-1, 1], NaN included, on the vector path and the tail.
TEST(MixerCoreBuses, OutputIsClampedAndFinite) {
    std::vector<float> clip(CLIP_FRAMES);
    for (size_t i = 0; i < clip.size(); ++i)
        clip[i] = i % 3 == 0 ? std::nanf("") : (i % 3 == 1 ? 7.0f : -7.0f);
    MixerCore core(RATE);
    ASSERT_TRUE(core.Submit(Start({clip.data(), CLIP_FRAMES, 1, RATE}, {1.0f, 1.0f, 1.0f, 0, true, false})));
    std::vector<float> out(2 * 301);
    core.Render(out.data(), 301);
    bool clipped = false;
    for (float v : out) {
        ASSERT_TRUE(v >= -1.0f && v <= 1.0f) << v;
        clipped = clipped || v == 1.0f;
    }
    EXPECT_TRUE(clipped);
}

// Advancing without mixing keeps every voice where rendering would: the same ends, positions and
// clock, and rendering afterwards goes on with the same samples.
struct AdvanceCase {
    float pitch;
    bool loop;
    int64_t startFrame;
};

class MixerCoreAdvance : public testing::TestWithParam<AdvanceCase> {};

TEST_P(MixerCoreAdvance, EndsAndPositionsMatchRendering) {
    const AdvanceCase c = GetParam();
    const std::vector<float> clip = NoiseClip();
    MixerCore rendered(RATE), advanced(RATE);
    for (MixerCore* core : {&rendered, &advanced}) {
        for (uint16_t voice : {0, 5}) {
            MixerCommand start = Start({clip.data(), CLIP_FRAMES / (voice + 1), 1, RATE},
                                       {0.5f, 0.5f, c.pitch, 0, c.loop, false}, voice, 7u + voice);
            start.startFrame = c.startFrame;
            ASSERT_TRUE(core->Submit(start));
        }
    }
    std::vector<float> out(2 * 700);
    for (int piece : {1, 255, 700, 3, 512, 129, 700, 700}) {
        rendered.Render(out.data(), piece);
        advanced.Advance(piece);
        ASSERT_EQ(rendered.renderedFrames(), advanced.renderedFrames());
        for (int voice : {0, 5}) {
            ASSERT_EQ(rendered.endedGeneration(voice), advanced.endedGeneration(voice))
                << "voice " << voice << " after " << rendered.renderedFrames() << " frames";
            ASSERT_EQ(rendered.voicePosition(voice), advanced.voicePosition(voice))
                << "voice " << voice << " after " << rendered.renderedFrames() << " frames";
        }
    }
    std::vector<float> again(2 * 300);
    rendered.Render(out.data(), 300);
    advanced.Render(again.data(), 300);
    for (size_t i = 0; i < again.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], again[i]) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Voices, MixerCoreAdvance,
                         testing::Values(AdvanceCase{1.0f, false, 0}, AdvanceCase{0.73f, false, 300},
                                         AdvanceCase{1.37f, true, 0}, AdvanceCase{2.9f, true, 1000},
                                         AdvanceCase{0.5f, true, 0}, AdvanceCase{3.1f, false, 40}));

} // namespace
