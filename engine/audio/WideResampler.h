// Wide resampling of mono and stereo spans for the mixer's inner loop. A window of consecutive samples
// of each channel is loaded (stereo frames are split into their channels in registers) and the
// interpolation taps are picked out of it with in-register permutes, which is far cheaper than gathering
// them one by one.
#pragma once
#include <cstdint>

namespace Engine::WideResampler {

/// True when this CPU runs the wide path; MixSpan returns 0 otherwise.
bool Available();

/// Mixes whole groups of 8 frames of the clip `s` (`frames` long, `channels` 1 or 2 interleaved) from
/// the 32.32 fixed-point position `pos` into `l` and `r`, while the step stays below 2 samples and every
/// tap of a group lies inside the clip. A mono frame goes to both sides; a stereo frame's first channel
/// to `l`, its second to `r`. Frame i gets the gains `gl + dl * (i + 1)` and `gr + dr * (i + 1)`. Advances
/// `pos`, `gl` and `gr` past the frames done and returns their count (a multiple of 8, at most `count`).
int MixSpan(const float* s, int channels, int64_t frames, uint64_t& pos, uint64_t step, float* l, float* r,
            int count, float& gl, float& gr, float dl, float dr);

} // namespace Engine::WideResampler
