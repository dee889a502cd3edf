// The bodies of the wide resampler. With 8 lanes (AVX2) each channel's window is loaded as 8 consecutive
// samples (stereo frames split into their channels in registers) and each tap is one in-register permute
// of it (two and a blend above a step of 1). With 16 lanes (AVX-512) stereo frames stay interleaved and
// both channels are taken in one permute, from one window below a step of 1 and two above.
#include "engine/audio/WideResampler.h"
#include <atomic>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define WIDE_RESAMPLER_AVX2 1
#endif

namespace Engine::WideResampler {

#ifdef WIDE_RESAMPLER_AVX2

namespace {

constexpr uint64_t ONE = uint64_t{1} << 32;
constexpr float FIXED_INV = 1.0f / 4294967296.0f;
constexpr float FRAC_INV = 1.0f / 16777216.0f;

std::atomic<int> sLaneLimit{16};

// The fractional part of a 32.32 position, from its top 24 bits (all that a float holds), so that it
// converts as a 32-bit integer.
inline float FracOf(uint64_t p) {
    return static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(p) >> 8)) * FRAC_INV;
}

// Eight consecutive samples of channel C from the frames at `w`: a plain load for mono; for stereo two
// loads split into their channels by a shuffle and a cross-lane reorder.
template <int CH, int C>
__attribute__((target("avx2,fma"), always_inline)) inline __m256 Window(const float* w) {
    if constexpr (CH == 1) {
        return _mm256_loadu_ps(w);
    } else {
        constexpr int pick = C == 0 ? _MM_SHUFFLE(2, 0, 2, 0) : _MM_SHUFFLE(3, 1, 3, 1);
        const __m256 mixed = _mm256_shuffle_ps(_mm256_loadu_ps(w), _mm256_loadu_ps(w + 8), pick);
        return _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(mixed), _MM_SHUFFLE(3, 1, 2, 0)));
    }
}

// Channel C of 8 frames interpolated from the frames at `w`; `k` and `f` are the taps' whole and
// fractional offsets from there.
template <int CH, int C, bool WIDE>
__attribute__((target("avx2,fma"), always_inline)) inline __m256 Interpolate(const float* w, __m256i k,
                                                                             __m256 f) {
    __m256 a = _mm256_permutevar8x32_ps(Window<CH, C>(w), k);
    __m256 b = _mm256_permutevar8x32_ps(Window<CH, C>(w + CH), k);
    if constexpr (WIDE) {
        const __m256 high = _mm256_castsi256_ps(_mm256_cmpgt_epi32(k, _mm256_set1_epi32(7)));
        a = _mm256_blendv_ps(a, _mm256_permutevar8x32_ps(Window<CH, C>(w + 8 * CH), k), high);
        b = _mm256_blendv_ps(b, _mm256_permutevar8x32_ps(Window<CH, C>(w + 9 * CH), k), high);
    }
    return _mm256_fmadd_ps(_mm256_sub_ps(b, a), f, a);
}

// Interpolates 8 frames from the frames at `w` (`frac` + `offsets` are their positions relative to it)
// and mixes them into `l` and `r` with the given per-frame gains.
template <int CH, bool WIDE>
__attribute__((target("avx2,fma"), always_inline)) inline void
MixGroup(const float* w, float frac, __m256 offsets, float* l, float* r, __m256 gl, __m256 gr) {
    const __m256 rel = _mm256_add_ps(_mm256_set1_ps(frac), offsets);
    const __m256i k = _mm256_cvttps_epi32(rel);
    const __m256 f = _mm256_sub_ps(rel, _mm256_cvtepi32_ps(k));
    const __m256 xl = Interpolate<CH, 0, WIDE>(w, k, f);
    const __m256 xr = CH == 1 ? xl : Interpolate<CH, 1, WIDE>(w, k, f);
    _mm256_storeu_ps(l, _mm256_fmadd_ps(xl, gl, _mm256_loadu_ps(l)));
    _mm256_storeu_ps(r, _mm256_fmadd_ps(xr, gr, _mm256_loadu_ps(r)));
}

template <int CH, bool WIDE, bool RAMP>
__attribute__((target("avx2,fma"))) int MixGroups(const float* s, int64_t frames, uint64_t& pos,
                                                  uint64_t step, float* l, float* r, int count, float& gl,
                                                  float& gr, float dl, float dr) {
    const __m256 lanes = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256 offsets = _mm256_mul_ps(lanes, _mm256_set1_ps(static_cast<float>(step) * FIXED_INV));
    const __m256 ramp = _mm256_add_ps(lanes, _mm256_set1_ps(1.0f));
    __m256 gainL = _mm256_fmadd_ps(ramp, _mm256_set1_ps(dl), _mm256_set1_ps(gl));
    __m256 gainR = _mm256_fmadd_ps(ramp, _mm256_set1_ps(dr), _mm256_set1_ps(gr));
    const __m256 gainStepL = _mm256_set1_ps(dl * 8.0f);
    const __m256 gainStepR = _mm256_set1_ps(dr * 8.0f);
    // The last tap of a group is at most 15 samples past its first (16 for the second tap).
    const int64_t lastBase = frames - (WIDE ? 17 : 9);
    const uint64_t groupStep = step * 8;
    uint64_t p = pos;
    int done = 0;
    while (done + 8 <= count && static_cast<int64_t>(p >> 32) <= lastBase) {
        MixGroup<CH, WIDE>(s + (p >> 32) * CH, FracOf(p), offsets, l + done, r + done, gainL, gainR);
        if constexpr (RAMP) {
            gainL = _mm256_add_ps(gainL, gainStepL);
            gainR = _mm256_add_ps(gainR, gainStepR);
        }
        p += groupStep;
        done += 8;
    }
    pos = p;
    gl += dl * static_cast<float>(done);
    gr += dr * static_cast<float>(done);
    return done;
}

// g++ 12 warns about the placeholder operands inside its own 16-lane intrinsics (fixed in g++ 13).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// A 16-lane register of 8 lanes of `low` then 8 of `high`, and its two halves back.
__attribute__((target("avx512f"), always_inline)) inline __m512 Join(__m256 low, __m256 high) {
    return _mm512_castpd_ps(
        _mm512_insertf64x4(_mm512_castps_pd(_mm512_castps256_ps512(low)), _mm256_castps_pd(high), 1));
}
__attribute__((target("avx512f"), always_inline)) inline __m256 High(__m512 v) {
    return _mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(v), 1));
}

// The same with 16 lanes: 16 mono frames, or 8 stereo frames with lane j holding channel j / 8 of frame
// j % 8, so that the taps are picked straight out of the clip as it lies: from one 16-sample window (and
// the one a frame on for the second tap) below a step of 1, from two in one two-source permute below 2.
template <int CH, bool WIDE, bool RAMP>
__attribute__((target("avx512f"))) int MixGroups16(const float* s, int64_t frames, uint64_t& pos,
                                                   uint64_t step, float* l, float* r, int count, float& gl,
                                                   float& gr, float dl, float dr) {
    constexpr int FRAMES = 16 / CH;
    const __m512 lanes = CH == 1 ? _mm512_setr_ps(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15)
                                 : _mm512_setr_ps(0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);
    const __m512i channel =
        CH == 1 ? _mm512_setzero_si512() : _mm512_setr_epi32(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    const __m512 offsets = _mm512_mul_ps(lanes, _mm512_set1_ps(static_cast<float>(step) * FIXED_INV));
    const __m512 ramp = _mm512_add_ps(lanes, _mm512_set1_ps(1.0f));
    // Mono: both sides' gains for every lane; stereo: the left's in the low half, the right's in the high.
    const __m512 deltaL = CH == 1 ? _mm512_set1_ps(dl) : Join(_mm256_set1_ps(dl), _mm256_set1_ps(dr));
    const __m512 deltaR = _mm512_set1_ps(dr);
    __m512 gainL = _mm512_fmadd_ps(
        ramp, deltaL, CH == 1 ? _mm512_set1_ps(gl) : Join(_mm256_set1_ps(gl), _mm256_set1_ps(gr)));
    __m512 gainR = _mm512_fmadd_ps(ramp, deltaR, _mm512_set1_ps(gr));
    const __m512 gainStepL = _mm512_mul_ps(deltaL, _mm512_set1_ps(FRAMES));
    const __m512 gainStepR = _mm512_mul_ps(deltaR, _mm512_set1_ps(FRAMES));
    // The second tap reaches the last frame of the window that starts one frame on.
    const int64_t lastBase = frames - 1 - (WIDE ? 32 : 16) / CH;
    const uint64_t groupStep = step * FRAMES;
    uint64_t p = pos;
    int done = 0;
    while (done + FRAMES <= count && static_cast<int64_t>(p >> 32) <= lastBase) {
        const float* w = s + (p >> 32) * CH;
        const __m512 rel = _mm512_add_ps(_mm512_set1_ps(FracOf(p)), offsets);
        const __m512i k = _mm512_cvttps_epi32(rel);
        const __m512 f = _mm512_sub_ps(rel, _mm512_cvtepi32_ps(k));
        const __m512i tap = CH == 1 ? k : _mm512_add_epi32(_mm512_add_epi32(k, k), channel);
        __m512 a, b;
        if constexpr (WIDE) {
            a = _mm512_permutex2var_ps(_mm512_loadu_ps(w), tap, _mm512_loadu_ps(w + 16));
            b = _mm512_permutex2var_ps(_mm512_loadu_ps(w + CH), tap, _mm512_loadu_ps(w + CH + 16));
        } else {
            a = _mm512_permutexvar_ps(tap, _mm512_loadu_ps(w));
            b = _mm512_permutexvar_ps(tap, _mm512_loadu_ps(w + CH));
        }
        const __m512 x = _mm512_fmadd_ps(_mm512_sub_ps(b, a), f, a);
        if constexpr (CH == 1) {
            _mm512_storeu_ps(l + done, _mm512_fmadd_ps(x, gainL, _mm512_loadu_ps(l + done)));
            _mm512_storeu_ps(r + done, _mm512_fmadd_ps(x, gainR, _mm512_loadu_ps(r + done)));
        } else {
            const __m512 mixed =
                _mm512_fmadd_ps(x, gainL, Join(_mm256_loadu_ps(l + done), _mm256_loadu_ps(r + done)));
            _mm256_storeu_ps(l + done, _mm512_castps512_ps256(mixed));
            _mm256_storeu_ps(r + done, High(mixed));
        }
        if constexpr (RAMP) {
            gainL = _mm512_add_ps(gainL, gainStepL);
            gainR = _mm512_add_ps(gainR, gainStepR);
        }
        p += groupStep;
        done += FRAMES;
    }
    pos = p;
    gl += dl * static_cast<float>(done);
    gr += dr * static_cast<float>(done);
    return done;
}

#pragma GCC diagnostic pop

} // namespace

void LimitLanes(int lanes) {
    sLaneLimit.store(lanes, std::memory_order_relaxed);
}

bool Available() {
    static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return available;
}

using GroupMixer = int (*)(const float*, int64_t, uint64_t&, uint64_t, float*, float*, int, float&, float&,
                           float, float);

// Indexed by [stereo][wide][ramp].
constexpr GroupMixer MIXERS[2][2][2] = {
    {{MixGroups<1, false, false>, MixGroups<1, false, true>},
     {MixGroups<1, true, false>, MixGroups<1, true, true>}},
    {{MixGroups<2, false, false>, MixGroups<2, false, true>},
     {MixGroups<2, true, false>, MixGroups<2, true, true>}},
};

constexpr GroupMixer MIXERS_16[2][2][2] = {
    {{MixGroups16<1, false, false>, MixGroups16<1, false, true>},
     {MixGroups16<1, true, false>, MixGroups16<1, true, true>}},
    {{MixGroups16<2, false, false>, MixGroups16<2, false, true>},
     {MixGroups16<2, true, false>, MixGroups16<2, true, true>}},
};

bool Has16Lanes() {
    static const bool available = __builtin_cpu_supports("avx512f");
    return available && sLaneLimit.load(std::memory_order_relaxed) >= 16;
}

int MixSpan(const float* s, int channels, int64_t frames, uint64_t& pos, uint64_t step, float* l, float* r,
            int count, float& gl, float& gr, float dl, float dr) {
    if (!Available() || step >= 2 * ONE || (channels != 1 && channels != 2)) return 0;
    // The margin keeps a step that rounds up to 1.0f from pushing the last tap out of the narrow window.
    const bool wide = step >= ONE - (ONE >> 7);
    // Steady gains (the usual case once a voice has started) skip the per-group ramp.
    const bool ramp = dl != 0.0f || dr != 0.0f;
    // 8 lanes take what 16 leave: the last group of a span and the groups near the clip's end.
    const int done =
        Has16Lanes() ? MIXERS_16[channels - 1][wide][ramp](s, frames, pos, step, l, r, count, gl, gr, dl, dr)
                     : 0;
    return done + MIXERS[channels - 1][wide][ramp](s, frames, pos, step, l + done, r + done, count - done, gl,
                                                   gr, dl, dr);
}

#else

void LimitLanes(int) {}

bool Available() {
    return false;
}

int MixSpan(const float*, int, int64_t, uint64_t&, uint64_t, float*, float*, int, float&, float&, float,
            float) {
    return 0;
}

#endif

} // namespace Engine::WideResampler
