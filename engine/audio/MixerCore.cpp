// Voice resampling, bus filtering and summing for the audio thread. Positions are 32.32 fixed point so
// that long clips keep sample accuracy; the inner loops run over spans where both interpolation taps
// are inside the clip, and only the last frame before a wrap or the end takes the careful path.
#include "engine/audio/MixerCore.h"
#include "engine/audio/WideResampler.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {
constexpr double FIXED_ONE = 4294967296.0; // 2^32
constexpr float FIXED_INV = 1.0f / 4294967296.0f;
constexpr int64_t STARTED = std::numeric_limits<int64_t>::min();
constexpr float MAX_PITCH = 16.0f;

// On x86-64 the span mixer is also built for AVX2 (8 lanes) and picked at load time.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define MIX_TARGETS __attribute__((target_clones("avx2", "default")))
#else
#define MIX_TARGETS
#endif

uint64_t StepFor(const ClipView& clip, float pitch, int outRate) {
    const double ratio = std::clamp(pitch, 0.0f, MAX_PITCH) * static_cast<double>(clip.sampleRate) / outRate;
    return static_cast<uint64_t>(ratio * FIXED_ONE + 0.5);
}

// Interpolates `n` frames of a span in which both taps stay inside the clip: positions relative to the
// span's first frame in float (exact to far below a sample over one chunk), indices clamped to the last
// safe one, so that the loop has no branches and vectorises.
template <int CHANNELS>
inline void Interpolate(const float* __restrict s, float f0, float stepf, int lastIndex, int n,
                        float* __restrict xl, float* __restrict xr) {
    for (int i = 0; i < n; ++i) {
        const float rel = f0 + stepf * static_cast<float>(i);
        int k = static_cast<int>(rel);
        const float f = rel - static_cast<float>(k);
        k = k < lastIndex ? k : lastIndex;
        if constexpr (CHANNELS == 1) {
            const float a = s[k];
            xl[i] = a + (s[k + 1] - a) * f;
        } else {
            const float al = s[2 * k], ar = s[2 * k + 1];
            xl[i] = al + (s[2 * k + 2] - al) * f;
            xr[i] = ar + (s[2 * k + 3] - ar) * f;
        }
    }
}

// Mixes `count` frames whose interpolation taps idx and idx + 1 are both inside the clip: interpolation
// into a scratch chunk, then the gains, so that both loops vectorise.
template <int CHANNELS>
MIX_TARGETS void MixSpan(const float* __restrict s, int64_t frames, uint64_t& pos, uint64_t step,
                         float* __restrict l, float* __restrict r, int count, float& gl, float& gr, float dl,
                         float dr) {
    constexpr int CHUNK = 128;
    float xl[CHUNK];
    float xr[CHUNK];
    const float stepf = static_cast<float>(static_cast<double>(step) * (1.0 / FIXED_ONE));
    uint64_t p = pos;
    for (int done = 0; done < count; done += CHUNK) {
        const int n = std::min(CHUNK, count - done);
        const int64_t base = static_cast<int64_t>(p >> 32);
        const float f0 =
            static_cast<float>(static_cast<int32_t>((p >> 1) & 0x7fffffffu)) * (2.0f * FIXED_INV);
        const int lastIndex = static_cast<int>(std::min<int64_t>(frames - 2 - base, 1 << 30));
        Interpolate<CHANNELS>(s + base * CHANNELS, f0, stepf, lastIndex, n, xl, xr);
        p += step * static_cast<uint64_t>(n);
        const float* right = CHANNELS == 1 ? xl : xr;
        float* __restrict ol = l + done;
        float* __restrict orr = r + done;
        const float a = gl, b = gr;
        if (dl == 0.0f && dr == 0.0f) {
            for (int i = 0; i < n; ++i) {
                ol[i] += xl[i] * a;
                orr[i] += right[i] * b;
            }
        } else {
            for (int i = 0; i < n; ++i) {
                const float k = static_cast<float>(i + 1);
                ol[i] += xl[i] * (a + dl * k);
                orr[i] += right[i] * (b + dr * k);
            }
            gl += dl * static_cast<float>(n);
            gr += dr * static_cast<float>(n);
        }
    }
    pos = p;
}

// Interleaves the output bus into `out`, clamped to [-1, 1]; NaN becomes -1 on either path. The compiler
// does not turn the clamp into vector min/max by itself (it keeps the exact semantics of std::clamp).
void WriteClamped(const float* __restrict l, const float* __restrict r, float* __restrict out, int frames) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 lo = _mm_set1_ps(-1.0f), hi = _mm_set1_ps(1.0f);
    for (; i + 4 <= frames; i += 4) {
        const __m128 a = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(l + i), lo), hi);
        const __m128 b = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(r + i), lo), hi);
        _mm_storeu_ps(out + 2 * i, _mm_unpacklo_ps(a, b));
        _mm_storeu_ps(out + 2 * i + 4, _mm_unpackhi_ps(a, b));
    }
#endif
    for (; i < frames; ++i) {
        out[2 * i] = l[i] > -1.0f ? std::min(l[i], 1.0f) : -1.0f;
        out[2 * i + 1] = r[i] > -1.0f ? std::min(r[i], 1.0f) : -1.0f;
    }
}

// to[i] (+)= from[i] * (start + delta * (i + 1)): each frame's gain from the block's start rather than
// accumulated, so that the loop vectorises.
template <bool ADD>
void ScaleInto(const float* __restrict from, float* __restrict to, int frames, float start, float delta) {
    for (int i = 0; i < frames; ++i) {
        const float x = from[i] * (start + delta * static_cast<float>(i + 1));
        to[i] = ADD ? to[i] + x : x;
    }
}

} // namespace

struct MixerCore::Voice {
    ClipView clip;
    uint32_t generation = 0;
    int64_t startFrame = STARTED;
    uint64_t pos = 0;
    uint64_t step = 0;
    float gainL = 0.0f, gainR = 0.0f;
    float targetL = 0.0f, targetR = 0.0f;
    float pitch = 1.0f;
    int bus = 0;
    bool loop = false;
    bool paused = false;
};

struct MixerCore::Bus {
    float left[BLOCK_FRAMES];
    float right[BLOCK_FRAMES];
    bool used = false;
    float gain = 1.0f;
    float cutoff = -1.0f;
    // Low-pass biquad coefficients (normalised) and per-channel state.
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float zl1 = 0, zl2 = 0, zr1 = 0, zr2 = 0;
};

MixerCore::MixerCore(int sampleRate)
    : mSampleRate(sampleRate > 0 ? sampleRate : 48000), mVoices(std::make_unique<Voice[]>(MAX_VOICES)),
      mBuses(std::make_unique<Bus[]>(MAX_BUSES)) {
    for (int b = 0; b < MAX_BUSES; ++b) {
        mBusParent[b].store(0, std::memory_order_relaxed);
        mBusGain[b].store(1.0f, std::memory_order_relaxed);
        mBusCutoff[b].store(LOWPASS_BYPASS_HZ, std::memory_order_relaxed);
    }
}

MixerCore::~MixerCore() = default;

void MixerCore::ApplyCommands(int64_t blockStart) {
    MixerCommand c;
    while (mCommands.TryPop(c)) {
        if (c.voice >= MAX_VOICES) continue;
        Voice& v = mVoices[c.voice];
        switch (c.type) {
        case MixerCommand::Type::Start:
            if (IsLive(c.voice)) mEnded[c.voice].store(v.generation, std::memory_order_release);
            v.clip = c.clip;
            v.generation = c.generation;
            v.startFrame = c.startFrame > blockStart ? c.startFrame : blockStart;
            v.pos = 0;
            v.step = StepFor(c.clip, c.params.pitch, mSampleRate);
            v.pitch = c.params.pitch;
            v.gainL = v.targetL = c.params.gainL;
            v.gainR = v.targetR = c.params.gainR;
            v.bus = c.params.bus;
            v.loop = c.params.loop;
            v.paused = c.params.paused;
            SetLive(c.voice, c.clip.frames > 0);
            mPosition[c.voice].store(0, std::memory_order_relaxed);
            if (!IsLive(c.voice)) mEnded[c.voice].store(c.generation, std::memory_order_release);
            break;
        case MixerCommand::Type::Update:
            if (!IsLive(c.voice) || v.generation != c.generation) break;
            v.targetL = c.params.gainL;
            v.targetR = c.params.gainR;
            if (c.params.pitch != v.pitch) {
                v.pitch = c.params.pitch;
                v.step = StepFor(v.clip, v.pitch, mSampleRate);
            }
            v.bus = c.params.bus;
            v.loop = c.params.loop;
            v.paused = c.params.paused;
            break;
        case MixerCommand::Type::Attach:
            if (IsLive(c.voice) && v.generation == c.generation) v.clip.samples = c.clip.samples;
            break;
        case MixerCommand::Type::Stop:
            if (v.generation != c.generation) break;
            if (IsLive(c.voice)) mEnded[c.voice].store(v.generation, std::memory_order_release);
            SetLive(c.voice, false);
            break;
        }
    }
}

MixerCore::Bus& MixerCore::UseBus(int index, int frames) {
    Bus& b = mBuses[index];
    if (!b.used) {
        std::memset(b.left, 0, sizeof(float) * frames);
        std::memset(b.right, 0, sizeof(float) * frames);
        b.used = true;
    }
    return b;
}

void MixerCore::FilterBus(Bus& bus, int index, int frames) {
    const float cutoff = std::min(mBusCutoff[index].load(std::memory_order_relaxed), mSampleRate * 0.45f);
    const float wanted = mBusCutoff[index].load(std::memory_order_relaxed);
    if (wanted < LOWPASS_BYPASS_HZ) {
        if (cutoff != bus.cutoff) {
            // Butterworth low-pass (Q = 1/sqrt 2), bilinear transform.
            const double w0 = 2.0 * 3.14159265358979323846 * std::max(10.0f, cutoff) / mSampleRate;
            const double alpha = std::sin(w0) / (2.0 * 0.70710678118654752);
            const double cw = std::cos(w0);
            const double a0 = 1.0 + alpha;
            bus.b0 = static_cast<float>((1.0 - cw) * 0.5 / a0);
            bus.b1 = static_cast<float>((1.0 - cw) / a0);
            bus.b2 = bus.b0;
            bus.a1 = static_cast<float>(-2.0 * cw / a0);
            bus.a2 = static_cast<float>((1.0 - alpha) / a0);
            bus.cutoff = cutoff;
        }
        for (int i = 0; i < frames; ++i) {
            const float xl = bus.left[i];
            const float yl = bus.b0 * xl + bus.zl1;
            bus.zl1 = bus.b1 * xl - bus.a1 * yl + bus.zl2;
            bus.zl2 = bus.b2 * xl - bus.a2 * yl;
            bus.left[i] = yl;
            const float xr = bus.right[i];
            const float yr = bus.b0 * xr + bus.zr1;
            bus.zr1 = bus.b1 * xr - bus.a1 * yr + bus.zr2;
            bus.zr2 = bus.b2 * xr - bus.a2 * yr;
            bus.right[i] = yr;
        }
    } else {
        bus.cutoff = -1.0f;
        bus.zl1 = bus.zl2 = bus.zr1 = bus.zr2 = 0.0f;
    }
}

void MixerCore::AddScaled(Bus& bus, int index, Bus& into, int frames) {
    // Gain changes ramp over one block, reaching the target on its last frame, so that moves do not click.
    const float target = mBusGain[index].load(std::memory_order_relaxed);
    const float start = bus.gain;
    const float delta = (target - start) / static_cast<float>(frames);
    bus.gain = target;
    // The first bus into a parent writes it, which spares clearing it.
    const bool add = into.used;
    into.used = true;
    for (auto [from, to] : {std::pair{bus.left, into.left}, std::pair{bus.right, into.right}}) {
        if (add)
            ScaleInto<true>(from, to, frames, start, delta);
        else
            ScaleInto<false>(from, to, frames, start, delta);
    }
}

void MixerCore::FinishBlock(int vi, bool ended) {
    Voice& v = mVoices[vi];
    v.gainL = v.targetL;
    v.gainR = v.targetR;
    mPosition[vi].store(static_cast<int64_t>(v.pos >> 32), std::memory_order_relaxed);
    if (ended) {
        SetLive(vi, false);
        mEnded[vi].store(v.generation, std::memory_order_release);
    }
}

void MixerCore::RenderVoice(int vi, int frames, int64_t blockStart, int busCount) {
    Voice& v = mVoices[vi];
    if (v.paused || v.startFrame >= blockStart + frames) return;
    int offset = 0;
    if (v.startFrame != STARTED) {
        offset = static_cast<int>(std::max<int64_t>(0, v.startFrame - blockStart));
        v.startFrame = STARTED;
    }
    const int busIndex = v.bus > 0 && v.bus < busCount ? v.bus : 0;
    Bus& bus = UseBus(busIndex, frames);
    float* l = bus.left + offset;
    float* r = bus.right + offset;
    const int n = frames - offset;
    const float dl = (v.targetL - v.gainL) / static_cast<float>(n);
    const float dr = (v.targetR - v.gainR) / static_cast<float>(n);
    const uint64_t frameCount = static_cast<uint64_t>(v.clip.frames);
    const uint64_t lastTap = (frameCount - 1) << 32;
    const float* s = v.clip.samples;
    const bool stereo = v.clip.channels == 2;
    bool ended = false;
    int i = 0;
    while (i < n) {
        const uint64_t idx = v.pos >> 32;
        if (idx >= frameCount) {
            if (!v.loop) {
                ended = true;
                break;
            }
            v.pos = ((idx % frameCount) << 32) | (v.pos & 0xffffffffu);
            continue;
        }
        if (v.pos < lastTap) {
            int count = n - i;
            if (v.step > 0) {
                const uint64_t avail = (lastTap - v.pos + v.step - 1) / v.step;
                if (avail < static_cast<uint64_t>(count)) count = static_cast<int>(avail);
            }
            const int wide = WideResampler::MixSpan(s, v.clip.channels, v.clip.frames, v.pos, v.step, l + i,
                                                    r + i, count, v.gainL, v.gainR, dl, dr);
            if (stereo)
                MixSpan<2>(s, v.clip.frames, v.pos, v.step, l + i + wide, r + i + wide, count - wide, v.gainL,
                           v.gainR, dl, dr);
            else
                MixSpan<1>(s, v.clip.frames, v.pos, v.step, l + i + wide, r + i + wide, count - wide, v.gainL,
                           v.gainR, dl, dr);
            i += count;
            continue;
        }
        // Last frame: the second tap is the clip's start when looping, silence otherwise.
        const float f = static_cast<float>(v.pos & 0xffffffffu) * FIXED_INV;
        const int ch = stereo ? 2 : 1;
        const float* a = s + idx * ch;
        v.gainL += dl;
        v.gainR += dr;
        for (int c = 0; c < ch; ++c) {
            const float next = v.loop ? s[c] : 0.0f;
            const float x = a[c] + (next - a[c]) * f;
            if (c == 0 || !stereo) l[i] += x * v.gainL;
            if (c == 1 || !stereo) r[i] += x * v.gainR;
        }
        v.pos += v.step;
        ++i;
    }
    FinishBlock(vi, ended);
}

void MixerCore::RenderBlock(float* out, int frames, int64_t blockStart) {
    const int busCount = std::clamp(mBusCount.load(std::memory_order_acquire), 1, MAX_BUSES);
    for (int word = 0; word < LIVE_WORDS; ++word) {
        for (uint64_t bits = mLive[word]; bits != 0; bits &= bits - 1) {
            const int vi = word * 64 + std::countr_zero(bits);
            // A voice still waiting for its samples keeps time in silence.
            if (mVoices[vi].clip.samples)
                RenderVoice(vi, frames, blockStart, busCount);
            else
                AdvanceVoice(vi, frames, blockStart);
        }
    }
    // Children have higher indices than their parents, so one descending pass sums the whole tree.
    for (int b = busCount - 1; b >= 1; --b) {
        Bus& bus = mBuses[b];
        if (!bus.used) {
            bus.gain = mBusGain[b].load(std::memory_order_relaxed);
            bus.zl1 = bus.zl2 = bus.zr1 = bus.zr2 = 0.0f;
            continue;
        }
        FilterBus(bus, b, frames);
        int parent = mBusParent[b].load(std::memory_order_relaxed);
        if (parent < 0 || parent >= b) parent = 0;
        AddScaled(bus, b, mBuses[parent], frames);
        bus.used = false;
    }
    Bus& master = mBuses[0];
    if (master.used) {
        WriteClamped(master.left, master.right, out, frames);
        master.used = false;
    } else {
        std::memset(out, 0, sizeof(float) * 2 * frames);
    }
}

void MixerCore::Render(float* out, int frames) {
    int64_t clock = mRendered.load(std::memory_order_relaxed);
    ApplyCommands(clock);
    while (frames > 0) {
        const int n = std::min(frames, BLOCK_FRAMES);
        RenderBlock(out, n, clock);
        clock += n;
        mRendered.store(clock, std::memory_order_release);
        out += 2 * n;
        frames -= n;
    }
}

void MixerCore::AdvanceVoice(int vi, int frames, int64_t blockStart) {
    Voice& v = mVoices[vi];
    if (v.paused || v.startFrame >= blockStart + frames) return;
    int n = frames;
    if (v.startFrame != STARTED) {
        n -= static_cast<int>(std::max<int64_t>(0, v.startFrame - blockStart));
        v.startFrame = STARTED;
    }
    // The positions RenderVoice would reach: a loop wraps before each frame it plays, a one-shot stops on
    // the first frame past its end.
    const uint64_t frameCount = static_cast<uint64_t>(v.clip.frames);
    const uint64_t end = frameCount << 32;
    bool ended = false;
    if (v.loop) {
        uint64_t p = v.pos + v.step * static_cast<uint64_t>(n - 1);
        if ((p >> 32) >= frameCount) p = (((p >> 32) % frameCount) << 32) | (p & 0xffffffffu);
        v.pos = p + v.step;
    } else {
        uint64_t played = static_cast<uint64_t>(n);
        if (v.pos >= end)
            played = 0;
        else if (v.step > 0)
            played = std::min(played, (end - v.pos + v.step - 1) / v.step);
        v.pos += v.step * played;
        ended = played < static_cast<uint64_t>(n);
    }
    FinishBlock(vi, ended);
}

void MixerCore::Advance(int frames) {
    int64_t clock = mRendered.load(std::memory_order_relaxed);
    ApplyCommands(clock);
    const int busCount = std::clamp(mBusCount.load(std::memory_order_acquire), 1, MAX_BUSES);
    // One step over the whole run lands each voice where a step per block would: the loop's wrap is a
    // remainder and a one-shot's end a count of frames, both exact in whole numbers.
    if (frames > 0) {
        for (int word = 0; word < LIVE_WORDS; ++word)
            for (uint64_t bits = mLive[word]; bits != 0; bits &= bits - 1)
                AdvanceVoice(word * 64 + std::countr_zero(bits), frames, clock);
        clock += frames;
        mRendered.store(clock, std::memory_order_release);
    }
    // Buses settle on their targets, as after blocks of silence.
    for (int b = 1; b < busCount; ++b) {
        Bus& bus = mBuses[b];
        bus.gain = mBusGain[b].load(std::memory_order_relaxed);
        bus.zl1 = bus.zl2 = bus.zr1 = bus.zr2 = 0.0f;
    }
}

} // namespace Engine
