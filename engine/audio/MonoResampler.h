// Wide resampling of mono spans for the mixer's inner loop. A window of consecutive samples is loaded
// and the interpolation taps are picked out of it with in-register permutes, which is far cheaper than
// gathering them one by one.
#pragma once
#include <cstdint>

namespace Engine::MonoResampler {

/// True when this CPU runs the wide path; MixSpan returns 0 otherwise.
bool Available();

/// Mixes whole groups of 8 frames of the mono clip `s` (`frames` long) from the 32.32 fixed-point
/// position `pos` into `l` and `r`, while the step stays below 2 samples and every tap of a group lies
/// inside the clip. Frame i gets the gains `gl + dl * (i + 1)` and `gr + dr * (i + 1)`. Advances `pos`,
/// `gl` and `gr` past the frames done and returns their count (a multiple of 8, at most `count`).
int MixSpan(const float* s, int64_t frames, uint64_t& pos, uint64_t step, float* l, float* r, int count,
            float& gl, float& gr, float dl, float dr);

} // namespace Engine::MonoResampler
