// Frame times from the real clock, made steady: whole ticks, the display's period again and again while
// the clock stays within a millisecond of the game time (a steady display gives one frame time, not a
// jitter), and the time not handed out carried to the next frame so that game time keeps up.
#pragma once
#include <cstdint>

namespace Engine {

class FrameTimeSnap {
public:
    static constexpr int TICKS_PER_SECOND = 12000;
    /// The most the game time may run ahead of or behind the real clock before a frame corrects it.
    static constexpr double TOLERANCE_SECONDS = 0.001;
    /// The length of the next frame for `realSeconds` of real time since the last one.
    float Next(double realSeconds);

private:
    double mCarry = 0.0;
    double mAverage = -1.0;
    int64_t mSteadyTicks = -1;
};

} // namespace Engine
