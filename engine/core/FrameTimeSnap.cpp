#include "engine/core/FrameTimeSnap.h"
#include <algorithm>
#include <cmath>

namespace Engine {

float FrameTimeSnap::Next(double realSeconds) {
    const double real = std::max(0.0, realSeconds);
    const double want = real + mCarry;
    // The display's period, followed slowly and without the hitches, changes only by whole ticks.
    if (mAverage < 0.0)
        mAverage = real;
    else if (real < 2.0 * mAverage)
        mAverage += (real - mAverage) * 0.1;
    if (mSteadyTicks < 0 || std::fabs(mAverage * TICKS_PER_SECOND - static_cast<double>(mSteadyTicks)) > 1.0)
        mSteadyTicks = std::llround(mAverage * TICKS_PER_SECOND);
    int64_t ticks = mSteadyTicks;
    // A hitch, or a drift of the clock from the steady period, is made good in one frame.
    if (std::fabs(want - static_cast<double>(ticks) / TICKS_PER_SECOND) > TOLERANCE_SECONDS)
        ticks = std::max<int64_t>(0, std::llround(want * TICKS_PER_SECOND));
    mCarry = want - static_cast<double>(ticks) / TICKS_PER_SECOND;
    return static_cast<float>(ticks) / static_cast<float>(TICKS_PER_SECOND);
}

} // namespace Engine
