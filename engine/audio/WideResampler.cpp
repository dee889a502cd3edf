// The AVX2 body of the wide resampler. For steps below 1 the taps of 8 frames fit in one 8-sample window
// per channel (one permute per tap); below 2 they fit in two windows (two permutes and a blend per tap).
#include "engine/audio/WideResampler.h"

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

} // namespace

bool Available() {
    static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return available;
}

template <int CH>
int MixChannels(const float* s, int64_t frames, uint64_t& pos, uint64_t step, float* l, float* r, int count,
                float& gl, float& gr, float dl, float dr) {
    // The margin keeps a step that rounds up to 1.0f from pushing the last tap out of the narrow window.
    const bool narrow = step < ONE - (ONE >> 7);
    // Steady gains (the usual case once a voice has started) skip the per-group ramp.
    if (dl == 0.0f && dr == 0.0f)
        return narrow ? MixGroups<CH, false, false>(s, frames, pos, step, l, r, count, gl, gr, dl, dr)
                      : MixGroups<CH, true, false>(s, frames, pos, step, l, r, count, gl, gr, dl, dr);
    return narrow ? MixGroups<CH, false, true>(s, frames, pos, step, l, r, count, gl, gr, dl, dr)
                  : MixGroups<CH, true, true>(s, frames, pos, step, l, r, count, gl, gr, dl, dr);
}

int MixSpan(const float* s, int channels, int64_t frames, uint64_t& pos, uint64_t step, float* l, float* r,
            int count, float& gl, float& gr, float dl, float dr) {
    if (!Available() || step >= 2 * ONE) return 0;
    if (channels == 2) return MixChannels<2>(s, frames, pos, step, l, r, count, gl, gr, dl, dr);
    if (channels == 1) return MixChannels<1>(s, frames, pos, step, l, r, count, gl, gr, dl, dr);
    return 0;
}

#else

bool Available() {
    return false;
}

int MixSpan(const float*, int, int64_t, uint64_t&, uint64_t, float*, float*, int, float&, float&, float,
            float) {
    return 0;
}

#endif

} // namespace Engine::WideResampler
