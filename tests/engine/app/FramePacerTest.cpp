// The frame pacer on a made-up clock: frames held to the display's rate without vsync, to a low rate
// while idle, no wait while vsync paces the frames, and a cap once vsync is seen not to be kept.
#include "engine/app/FramePacer.h"
#include <gtest/gtest.h>

using Engine::FramePacer;

namespace {

/// Runs `frames` frames that each take `work` seconds; the frames per second that result.
double Frames(FramePacer& pacer, int frames, double work, bool idle, double& clock) {
    const double start = clock;
    for (int i = 0; i < frames; ++i) {
        clock += work;
        clock += pacer.WaitAfterFrame(clock, idle);
    }
    return frames / (clock - start);
}

} // namespace

TEST(FramePacer, WithoutVsyncFramesAreHeldToTheDisplaysRateOrSixty) {
    struct Case {
        double display;
        double expected;
    };
    for (Case c : {Case{144.0, 144.0}, Case{0.0, 60.0}}) {
        FramePacer pacer(c.display, false);
        double clock = 0.0;
        EXPECT_NEAR(Frames(pacer, 300, 0.001, false, clock), c.expected, c.expected * 0.02) << c.display;
    }
}

TEST(FramePacer, IdleFramesComeSlowlyAndSlowWorkIsNotHeldBack) {
    FramePacer pacer(60.0, false);
    double clock = 0.0;
    EXPECT_NEAR(Frames(pacer, 60, 0.001, true, clock), FramePacer::IDLE_RATE, 0.5);
    EXPECT_NEAR(Frames(pacer, 60, 0.05, false, clock), 20.0, 0.5)
        << "frames slower than the cap wait nothing";
}

TEST(FramePacer, AStallIsNotMadeUpWithABurst) {
    FramePacer pacer(60.0, false);
    double clock = 0.0;
    Frames(pacer, 10, 0.001, false, clock);
    clock += 0.5; // the machine stalled
    EXPECT_EQ(pacer.WaitAfterFrame(clock, false), 0.0) << "the late frame goes at once";
    clock += 0.001;
    EXPECT_NEAR(pacer.WaitAfterFrame(clock, false), 1.0 / 60.0 - 0.001, 1e-6)
        << "then the frames keep their rate: no burst to make up the stall";
}

TEST(FramePacer, VsyncThatIsKeptNeedsNoCapAndVsyncThatIsNotGetsOne) {
    FramePacer kept(60.0, true);
    double clock = 0.0;
    for (int i = 0; i < 100; ++i) {
        clock += 1.0 / 60.0; // presenting waits for the display
        EXPECT_EQ(kept.WaitAfterFrame(clock, false), 0.0);
    }
    EXPECT_TRUE(kept.vsyncHonoured());

    FramePacer ignored(60.0, true);
    clock = 0.0;
    const double fps = Frames(ignored, 300, 0.002, false, clock);
    EXPECT_FALSE(ignored.vsyncHonoured());
    EXPECT_LT(fps, 75.0) << "capped once the driver is seen to run free";
}

TEST(FramePacer, InputThatEndsAnIdleWaitEarlyGetsTheFullRateAtOnce) {
    FramePacer pacer(60.0, false);
    double clock = 0.0;
    Frames(pacer, 10, 0.001, true, clock);
    const double idleWait = pacer.WaitAfterFrame(clock, true);
    EXPECT_GT(idleWait, 1.0 / 30.0);
    clock += 0.005; // a key press woke the wait long before its end
    clock += 0.001;
    EXPECT_LE(pacer.WaitAfterFrame(clock, false), 1.0 / 60.0)
        << "the frame after the key press is not held to the idle slot it cut short";
    EXPECT_NEAR(Frames(pacer, 60, 0.001, false, clock), 60.0, 1.2);
}
