// The mixer's benchmark workload, shared by the native benchmark and the browser build's one under node:
// looping voices of 44.1 kHz clips at assorted pitches mixed into 48 kHz stereo in 512-frame buffers, and
// the plain scalar loop that does the same work for reference.
#pragma once
#include "engine/audio/MixerCore.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Bench {

constexpr int MIX_RATE = 48000;
constexpr int MIX_BUFFER = 512;
constexpr int64_t MIX_CLIP_FRAMES = 44100;
constexpr int MIX_CLIP_RATE = 44100;

/// A quiet sine of MIX_CLIP_FRAMES frames with `channels` interleaved channels.
inline std::vector<float> MixClip(int channels) {
    std::vector<float> clip(static_cast<size_t>(MIX_CLIP_FRAMES * channels));
    for (size_t i = 0; i < clip.size(); ++i)
        clip[i] = static_cast<float>(std::sin(0.05 * static_cast<double>(i)) * 0.01);
    return clip;
}

/// Voice v's pitch: 0.8 to 1.2 over 32 voices, so that their steps lie on both sides of 1.
inline float MixPitch(int v) {
    return 0.8f + 0.013f * static_cast<float>(v);
}

/// Starts `voices` looping voices of `clip` at half gain on both sides.
inline void StartMixVoices(Engine::MixerCore& core, const std::vector<float>& clip, int channels,
                           int voices) {
    for (int v = 0; v < voices; ++v) {
        Engine::MixerCommand c;
        c.type = Engine::MixerCommand::Type::Start;
        c.voice = static_cast<uint16_t>(v);
        c.generation = 1;
        c.clip = {clip.data(), MIX_CLIP_FRAMES, channels, MIX_CLIP_RATE};
        c.params = {0.5f, 0.5f, MixPitch(v), 0, true, false};
        core.Submit(c);
    }
}

/// The plain scalar loop the mixer is measured against: per frame, a 32.32 fixed-point position and its
/// two taps interpolated straight into the output; one channel for mono clips (to both sides), each of
/// the two for stereo ones.
class ScalarMix {
public:
    ScalarMix(const std::vector<float>& clip, int channels, int voices)
        : mClip(clip), mChannels(channels), mPos(static_cast<size_t>(voices), 0), mStep(mPos.size()) {
        for (size_t v = 0; v < mStep.size(); ++v)
            mStep[v] = static_cast<uint64_t>(static_cast<double>(MixPitch(static_cast<int>(v))) *
                                                 MIX_CLIP_RATE / MIX_RATE * 4294967296.0 +
                                             0.5);
    }
    int voices() const { return static_cast<int>(mPos.size()); }

    /// Mixes MIX_BUFFER interleaved stereo frames into `out`.
    void Render(float* out) {
        constexpr uint64_t END = static_cast<uint64_t>(MIX_CLIP_FRAMES) << 32;
        std::fill(out, out + 2 * MIX_BUFFER, 0.0f);
        for (size_t v = 0; v < mPos.size(); ++v) {
            uint64_t p = mPos[v];
            for (int i = 0; i < MIX_BUFFER; ++i) {
                const int64_t idx = static_cast<int64_t>(p >> 32);
                const int64_t next = idx + 1 < MIX_CLIP_FRAMES ? idx + 1 : 0;
                const float f = static_cast<float>(p & 0xffffffffu) * (1.0f / 4294967296.0f);
                for (int c = 0; c < 2; ++c) {
                    const int ch = mChannels == 2 ? c : 0;
                    const float a = mClip[static_cast<size_t>(idx * mChannels + ch)];
                    const float b = mClip[static_cast<size_t>(next * mChannels + ch)];
                    out[2 * i + c] += (a + (b - a) * f) * 0.5f;
                }
                p += mStep[v];
                if (p >= END) p -= END;
            }
            mPos[v] = p;
        }
    }

private:
    const std::vector<float>& mClip;
    int mChannels;
    std::vector<uint64_t> mPos;
    std::vector<uint64_t> mStep;
};

} // namespace Bench
