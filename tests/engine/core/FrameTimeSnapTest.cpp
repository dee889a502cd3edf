// Real-clock frame times become whole ticks that stay the same on a steady display and keep up with
// the clock over time.
#include "engine/core/FrameTimeSnap.h"
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <set>

using Engine::FrameTimeSnap;

TEST(FrameTimeSnap, ASteadyDisplayGivesFewFrameTimesAndKeepsUpWithTheClock) {
    struct Case {
        double period;
        double jitter;
    };
    for (const Case& c : {Case{1.0 / 60.0, 0.0003}, Case{1.0 / 59.94, 0.0004}, Case{1.0 / 144.0, 0.0002},
                          Case{1.0 / 30.0, 0.0}}) {
        std::mt19937 dice(5);
        std::uniform_real_distribution<double> noise(-c.jitter, c.jitter);
        FrameTimeSnap snap;
        double real = 0.0, game = 0.0;
        int changes = 0;
        float last = -1.0f;
        // Frames are shown on the display's beat; the clock reads each a little early or late.
        for (int i = 0; i < 3600; ++i) {
            const double shown = (i + 1) * c.period + noise(dice);
            const double step = shown - real;
            real = shown;
            const float dt = snap.Next(step);
            game += dt;
            changes += dt != last;
            last = dt;
            EXPECT_EQ(std::fmod(static_cast<double>(dt) * FrameTimeSnap::TICKS_PER_SECOND + 0.25, 1.0) < 0.5,
                      true);
            EXPECT_NEAR(game, real, FrameTimeSnap::TOLERANCE_SECONDS + 1.0 / FrameTimeSnap::TICKS_PER_SECOND)
                << "period " << c.period << " frame " << i;
        }
        EXPECT_LT(changes, 3600 / 10) << "period " << c.period;
    }
}

TEST(FrameTimeSnap, AHitchIsGivenAtOnceAndANegativeClockStepGivesNothing) {
    FrameTimeSnap snap;
    snap.Next(1.0 / 60.0);
    EXPECT_NEAR(snap.Next(0.25), 0.25, 0.0011);
    EXPECT_EQ(snap.Next(-5.0), 0.0f);
}
