// Global audio facts of the current runtime: the output's clock and rate.
#pragma once

namespace Engine {

class AudioSettings {
public:
    /// Seconds of audio the output has played (the audio clock); 0 without a runtime. Advances in
    /// whole mixer blocks, on the device's thread or (offline) with each frame.
    static double dspTime();
    /// Output sample rate in Hz.
    static int outputSampleRate();
};

} // namespace Engine
