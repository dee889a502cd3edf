// The bodies of the wide resampler, compiled once per instruction set by Highway's foreach_target. Each
// channel's window is N consecutive frames (stereo split into its channels as it loads) and each tap one
// table look-up into it (two and a select above a step of 1). Positions are fixed point, so that a tap's
// frame is a shift.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/audio/WideResampler.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "engine/audio/WideResampler.h"
#include <algorithm>

HWY_BEFORE_NAMESPACE();
namespace Engine::WideResampler {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

int64_t CurrentTarget() {
    return HWY_TARGET;
}

#if HWY_TARGET == HWY_SCALAR

// One lane is the plain loop already: the caller's is as good.
int MixSpanAt(const float*, int, int64_t, uint64_t&, uint64_t, float*, float*, int, float&, float&, float,
              float) {
    return 0;
}

#else

constexpr uint64_t ONE = uint64_t{1} << 32;
constexpr float FRAC_INV = 1.0f / 16777216.0f;

using D = hn::ScalableTag<float>;
using DI = hn::RebindToSigned<D>;
using V = hn::Vec<D>;

// Vectors are passed and returned, never kept in structs or captured: SVE's have no size.

#if HWY_TARGET == HWY_WASM
// Highway 1.0.3 shuffles bytes on WebAssembly one at a time (for a long-fixed engine bug), in table
// look-ups and in making their indices; the swizzle instruction does it in one, from byte indices.
using Index = hn::Vec<DI>;
HWY_INLINE Index MakeIndex(hn::Vec<DI> lanes) {
    const DI di;
    return hn::Add(hn::Mul(hn::ShiftLeft<2>(lanes), hn::Set(di, 0x01010101)), hn::Set(di, 0x03020100));
}
HWY_INLINE V Lookup(V window, Index index) {
    return V{wasm_i8x16_swizzle(window.raw, index.raw)};
}
#else
using Index = decltype(hn::IndicesFromVec(D(), hn::Zero(DI())));
HWY_INLINE Index MakeIndex(hn::Vec<DI> lanes) {
    return hn::IndicesFromVec(D(), lanes);
}
HWY_INLINE V Lookup(V window, Index index) {
    return hn::TableLookupLanes(window, index);
}
#endif

// Look-up indices for the taps `tap` (sample offsets from a window's first) into one window and, when
// WIDE, whether each lies in the window after it (`high`), into which it then indexes.
template <bool WIDE> HWY_INLINE Index TapIndex(hn::Vec<DI> tap, hn::Mask<D>& high) {
    const D d;
    if constexpr (WIDE) {
        const DI di;
        const hn::Vec<DI> lanes = hn::Set(di, static_cast<int32_t>(hn::Lanes(d)));
        const hn::Mask<DI> beyond = hn::Gt(tap, hn::Sub(lanes, hn::Set(di, 1)));
        high = hn::RebindMask(d, beyond);
        tap = hn::IfThenElse(beyond, hn::Sub(tap, lanes), tap);
    }
    return MakeIndex(tap);
}

// N consecutive samples of channel C from the frames at `w` (stereo split into channels as it loads).
template <int CH, int C> HWY_INLINE V Window(const float* w) {
    const D d;
    if constexpr (CH == 1) {
        return hn::LoadU(d, w);
    } else {
        V c0, c1;
        hn::LoadInterleaved2(d, w, c0, c1);
        return C == 0 ? c0 : c1;
    }
}

// The lanes' samples from the window at `w` and, when WIDE, the one `stride` samples on.
template <int CH, int C, bool WIDE>
HWY_INLINE V Pick(const float* w, size_t stride, Index index, hn::Mask<D> high) {
    const V x = Lookup(Window<CH, C>(w), index);
    if constexpr (WIDE)
        return hn::IfThenElse(high, Lookup(Window<CH, C>(w + stride), index), x);
    else
        return x;
}

// Channel C of the lanes interpolated from their taps in the windows at `w` and `frame` samples (one
// frame) on.
template <int CH, int C, bool WIDE>
HWY_INLINE V Interpolate(const float* w, size_t frame, size_t stride, Index index, hn::Mask<D> high, V f) {
    const V a = Pick<CH, C, WIDE>(w, stride, index, high);
    const V b = Pick<CH, C, WIDE>(w + frame, stride, index, high);
    return hn::MulAdd(hn::Sub(b, a), f, a);
}

// The whole offsets of the lanes' positions past a window's first frame, and their fractions `f`: the
// group's position `p` plus each lane's offset from it, in fixed point with 24 fractional bits (as many as
// a float holds), so that the whole part is a shift.
HWY_INLINE hn::Vec<DI> Split(uint64_t p, hn::Vec<DI> offsets, V& f) {
    const D d;
    const DI di;
    const hn::Vec<DI> rel =
        hn::Add(hn::Set(di, static_cast<int32_t>(static_cast<uint32_t>(p) >> 8)), offsets);
    f = hn::Mul(hn::ConvertTo(d, hn::And(rel, hn::Set(di, (1 << 24) - 1))), hn::Set(d, FRAC_INV));
    return hn::ShiftRight<24>(rel);
}

// Mono, or stereo split into its channels: N frames a group, each lane one frame.
template <int CH, bool WIDE, bool RAMP>
int MixSplit(const float* s, int64_t frames, uint64_t& pos, uint64_t step, float* l, float* r, int count,
             hn::Vec<DI> offsets, V gainL, V gainR, V gainStepL, V gainStepR) {
    const D d;
    const int n = static_cast<int>(hn::Lanes(d));
    const size_t stride = static_cast<size_t>(n * CH);
    // The second tap of the last lane reaches one frame past the window (two windows when WIDE): the
    // groups whose first frame lies at or before lastBase, counted before the loop.
    const int64_t lastBase = frames - 1 - (WIDE ? 2 * n : n);
    const uint64_t groupStep = step * static_cast<uint64_t>(n);
    int64_t groups = count / n;
    if (lastBase < 0 || static_cast<int64_t>(pos >> 32) > lastBase) return 0;
    if (groupStep > 0) {
        const uint64_t limit = static_cast<uint64_t>(lastBase + 1) << 32;
        groups = std::min<int64_t>(groups, static_cast<int64_t>((limit - pos + groupStep - 1) / groupStep));
    }
    hn::Mask<D> high = hn::FirstN(d, 0);
    uint64_t p = pos;
    for (int64_t g = 0; g < groups; ++g, p += groupStep, l += n, r += n) {
        const float* w = s + (p >> 32) * CH;
        V f;
        const Index index = TapIndex<WIDE>(Split(p, offsets, f), high);
        const V xl = Interpolate<CH, 0, WIDE>(w, CH, stride, index, high, f);
        const V xr = CH == 1 ? xl : Interpolate<CH, 1, WIDE>(w, CH, stride, index, high, f);
        hn::StoreU(hn::MulAdd(xl, gainL, hn::LoadU(d, l)), d, l);
        hn::StoreU(hn::MulAdd(xr, gainR, hn::LoadU(d, r)), d, r);
        if constexpr (RAMP) {
            gainL = hn::Add(gainL, gainStepL);
            gainR = hn::Add(gainR, gainStepR);
        }
    }
    pos = p;
    return static_cast<int>(groups) * n;
}

// Lane j mixes frame j of each group: its offset from the group's position and its gains.
template <bool WIDE, bool RAMP>
int MixGroups(const float* s, int channels, int64_t frames, uint64_t& pos, uint64_t step, float* l, float* r,
              int count, float gl, float gr, float dl, float dr) {
    const D d;
    const DI di;
    const int n = static_cast<int>(hn::Lanes(d));
    // Each lane's offset exactly, then cut to 24 fractional bits; below 2 * 64 frames even on the widest
    // vectors, so that it fits.
    int32_t laneOffsets[HWY_MAX_BYTES / sizeof(float)];
    for (int j = 0; j < n; ++j)
        laneOffsets[j] = static_cast<int32_t>((static_cast<uint64_t>(j) * step) >> 8);
    const hn::Vec<DI> offsets = hn::LoadU(di, laneOffsets);
    const V ramp = hn::Add(hn::ConvertTo(d, hn::Iota(di, 0)), hn::Set(d, 1.0f));
    const V gainL = hn::MulAdd(ramp, hn::Set(d, dl), hn::Set(d, gl));
    const V gainR = hn::MulAdd(ramp, hn::Set(d, dr), hn::Set(d, gr));
    const V gainStepL = hn::Set(d, dl * static_cast<float>(n));
    const V gainStepR = hn::Set(d, dr * static_cast<float>(n));
    if (channels == 1)
        return MixSplit<1, WIDE, RAMP>(s, frames, pos, step, l, r, count, offsets, gainL, gainR, gainStepL,
                                       gainStepR);
    return MixSplit<2, WIDE, RAMP>(s, frames, pos, step, l, r, count, offsets, gainL, gainR, gainStepL,
                                   gainStepR);
}

int MixSpanAt(const float* s, int channels, int64_t frames, uint64_t& pos, uint64_t step, float* l, float* r,
              int count, float& gl, float& gr, float dl, float dr) {
    if (step >= 2 * ONE || (channels != 1 && channels != 2)) return 0;
    // Below a step of 1 every lane's taps lie in one window (and the one a frame on).
    const bool wide = step >= ONE;
    // Steady gains (the usual case once a voice has started) skip the per-group ramp.
    const bool ramp = dl != 0.0f || dr != 0.0f;
    const auto mix = wide ? (ramp ? MixGroups<true, true> : MixGroups<true, false>)
                          : (ramp ? MixGroups<false, true> : MixGroups<false, false>);
    const int done = mix(s, channels, frames, pos, step, l, r, count, gl, gr, dl, dr);
    gl += dl * static_cast<float>(done);
    gr += dr * static_cast<float>(done);
    return done;
}

#endif

} // namespace HWY_NAMESPACE
} // namespace Engine::WideResampler
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace Engine::WideResampler {

// Unqualified names only: where there is one target (the browser) the dispatch is static and prefixes
// the name with that target's namespace.
HWY_EXPORT(MixSpanAt);
HWY_EXPORT(CurrentTarget);

int MixSpan(const float* s, int channels, int64_t frames, uint64_t& pos, uint64_t step, float* l, float* r,
            int count, float& gl, float& gr, float dl, float dr) {
    return HWY_DYNAMIC_DISPATCH(MixSpanAt)(s, channels, frames, pos, step, l, r, count, gl, gr, dl, dr);
}

const char* TargetName() {
    return hwy::TargetName(HWY_DYNAMIC_DISPATCH(CurrentTarget)());
}

} // namespace Engine::WideResampler
#endif
