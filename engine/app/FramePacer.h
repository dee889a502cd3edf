// Paces a windowed run's frames when nothing else does: with vsync off, or a driver that does not honour
// it, frames would run as fast as the machine allows. It keeps a schedule of frame starts at a target
// rate and says how long to wait before the next frame; it also notices on its own whether presenting
// already waits for the display (frames that arrive no faster than the display's rate need no cap).
#pragma once

namespace Engine {

class FramePacer {
public:
    /// Frames per second while the player can see and play: the display's rate, or 60 when unknown.
    static constexpr double DEFAULT_RATE = 60.0;
    /// Frames per second while paused, unfocused or behind a page that hides the field.
    static constexpr double IDLE_RATE = 12.0;

    /// `displayRate` <= 0 means unknown (DEFAULT_RATE is used); `vsync` says presenting was asked to wait
    /// for the display.
    FramePacer(double displayRate, bool vsync);

    /// The rate frames are held to now: the display's (or DEFAULT_RATE), IDLE_RATE when idle, 0 when
    /// presenting already paces the frames.
    double rate(bool idle) const;
    /// Called at the end of a frame with the clock's time in seconds; the seconds to wait before the next
    /// frame (0 when it is due or late). A frame more than one interval late starts the schedule afresh,
    /// so that a stall is not followed by a burst of frames.
    double WaitAfterFrame(double now, bool idle);
    /// Presenting is seen to wait for the display.
    bool vsyncHonoured() const { return mHonoured; }

private:
    double mDisplayRate;
    bool mVsync;
    bool mHonoured;
    /// When the next frame is due to start; below 0 before the first paced frame.
    double mNextStart = -1.0;
    double mLastEnd = -1.0;
    bool mWasIdle = false;
    // Frames seen faster than the display allows, and frames seen in all, while vsync is on.
    int mFastFrames = 0;
    int mFramesSeen = 0;
};

} // namespace Engine
