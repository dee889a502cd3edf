#include "engine/app/FramePacer.h"
#include <algorithm>

namespace Engine {

namespace {
// Frames counted before deciding that vsync is not honoured, and how many of them must be fast.
constexpr int PROBE_FRAMES = 30;
constexpr int FAST_FRAMES_NEEDED = 20;
} // namespace

FramePacer::FramePacer(double displayRate, bool vsync)
    : mDisplayRate(displayRate > 0.0 ? displayRate : DEFAULT_RATE), mVsync(vsync), mHonoured(vsync) {}

double FramePacer::rate(bool idle) const {
    if (idle) return IDLE_RATE;
    return mHonoured ? 0.0 : mDisplayRate;
}

double FramePacer::WaitAfterFrame(double now, bool idle) {
    // Leaving idle starts afresh: an idle wait that input cut short must neither delay the next frame
    // nor count as a fast frame.
    if (mWasIdle && !idle) mNextStart = mLastEnd = -1.0;
    mWasIdle = idle;
    // With vsync asked for, frames much shorter than the display's interval show that it is not kept.
    if (mVsync && mHonoured && mLastEnd >= 0.0 && !idle) {
        if (now - mLastEnd < 0.7 / mDisplayRate) ++mFastFrames;
        if (++mFramesSeen >= PROBE_FRAMES) {
            mHonoured = mFastFrames < FAST_FRAMES_NEEDED;
            mFastFrames = mFramesSeen = 0;
        }
    }
    mLastEnd = now;
    const double r = rate(idle);
    if (r <= 0.0) {
        mNextStart = -1.0;
        return 0.0;
    }
    const double interval = 1.0 / r;
    // The next frame's slot follows this one's; a frame more than a slot late starts the slots afresh.
    double next = mNextStart < 0.0 ? now : mNextStart + interval;
    if (now - next > interval) next = now;
    mNextStart = next;
    const double wait = std::max(0.0, next - now);
    // The clock after the wait is where the next frame ends from; waiting counts as no fast frame.
    mLastEnd = now + wait;
    return wait;
}

} // namespace Engine
