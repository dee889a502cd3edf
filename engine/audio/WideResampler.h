// Wide resampling of mono and stereo spans for the mixer's inner loop, written once on Highway and
// dispatched at run time to the widest vectors the CPU has (SSE4, AVX2, AVX-512, NEON, SVE; SIMD128 in
// the browser, chosen at build time there). A window of consecutive samples is loaded and the
// interpolation taps are picked out of it with in-register table look-ups, which is far cheaper than
// gathering them one by one.
#pragma once
#include <cstdint>

namespace Engine::WideResampler {

/// Mixes whole groups of frames of the clip `s` (`frames` long, `channels` 1 or 2 interleaved) from the
/// 32.32 fixed-point position `pos` into `l` and `r`, while the step stays below 2 samples and every tap
/// of a group lies inside the clip. A mono frame goes to both sides; a stereo frame's first channel to
/// `l`, its second to `r`. Frame i gets the gains `gl + dl * (i + 1)` and `gr + dr * (i + 1)`. Advances
/// `pos`, `gl` and `gr` past the frames done and returns their count, at most `count`: a multiple of the
/// vector's lanes, 0 where the CPU has no vectors. The caller mixes the rest.
int MixSpan(const float* s, int channels, int64_t frames, uint64_t& pos, uint64_t step, float* l, float* r,
            int count, float& gl, float& gr, float dl, float dr);

/// The name of the instruction set MixSpan runs on now ("AVX2", "NEON", "WASM", ...).
const char* TargetName();

} // namespace Engine::WideResampler
