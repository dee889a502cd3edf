// Wide resampling of mono and stereo spans for the mixer's inner loop. A window of consecutive samples
// is loaded and the interpolation taps are picked out of it with in-register permutes, which is far
// cheaper than gathering them one by one. With 16 lanes stereo frames stay interleaved and both channels
// come out of one permute; with 8 they are split into their channels in registers, which measures faster
// there than taking 4 interleaved frames at a time.
#pragma once
#include <cstdint>

namespace Engine::WideResampler {

/// True when this CPU runs the wide path; MixSpan returns 0 otherwise.
bool Available();

/// The widest registers the wide path may use: 16 lanes where the CPU has them (the default), else 8.
/// Lowering it lets one machine check both bodies.
void LimitLanes(int lanes);

/// Mixes whole groups of 8 frames of the clip `s` (`frames` long, `channels` 1 or 2 interleaved) from
/// the 32.32 fixed-point position `pos` into `l` and `r`, while the step stays below 2 samples and every
/// tap of a group lies inside the clip. A mono frame goes to both sides; a stereo frame's first channel
/// to `l`, its second to `r`. Frame i gets the gains `gl + dl * (i + 1)` and `gr + dr * (i + 1)`. Advances
/// `pos`, `gl` and `gr` past the frames done and returns their count (a multiple of 8, at most `count`).
int MixSpan(const float* s, int channels, int64_t frames, uint64_t& pos, uint64_t step, float* l, float* r,
            int count, float& gl, float& gr, float dl, float dr);

} // namespace Engine::WideResampler
