// The player skill's finger, frame by frame at 60 frames a second: it answers a change of the puck's
// course only after its reaction time, moves with bounded speed and acceleration, misses by more the
// farther it travels, can be caught out inside an obstacle, and repeats itself for a seed.
#include "game/PlayerFinger.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using Plonkett::Game::PlayerFinger;
using Plonkett::Game::PlayerFingerModel;
using Plonkett::Game::PlayerSighting;

namespace {

// Steps a finger at a fixed frame time and measures when it starts, how it moves and where it
// aims. The randomness comes from a generator that each test seeds and hands to the finger, so a
// run can be repeated. Each step passes a sighting: the position to reach and whether the puck is
// inside an obstacle. SecondsToMove places the finger at 0 and waits for its first movement, and
// the tests of reaction, aim and attention build on it.
constexpr float DT = 1.0f / 60.0f;

/// Seconds from a course change to the finger's first movement, with the finger at rest at 0.
float SecondsToMove(PlayerFinger& finger, float target, bool inside) {
    finger.Place(0.0f);
    for (int frame = 1; frame < 600; ++frame) {
        finger.Step(DT, {target, inside});
        // The finger is placed at exactly 0, so any difference means that it has moved. The result
        // is a whole number of frames.
        if (finger.position() != 0.0f) return static_cast<float>(frame) * DT;
    }
    // Returned when nothing moved in almost 10 s; it is large enough to fail an upper limit on the
    // wait.
    return 1e9f;
}

float Median(std::vector<float> v) {
    std::sort(v.begin(), v.end());
    // The vector is a copy, so sorting leaves the caller's order alone. It must not be empty; for
    // an even count this takes the upper of the two middle values, index 200 of 400.
    return v[v.size() / 2];
}

} // namespace

TEST(PlayerFinger, AnswersACourseChangeAfterAReactionTimeCentredNearAQuarterSecond) {
    std::mt19937 dice(7);
    PlayerFinger finger(dice);
    const PlayerFingerModel model;
    std::vector<float> waits;
    for (int i = 0; i < 400; ++i)
        waits.push_back(SecondsToMove(finger, 3.0f, false));
    for (float w : waits) {
        EXPECT_GE(w, model.reactionMin);
        // Movement is seen only at frame ends, so a wait may read up to two frames longer than the
        // time drawn.
        EXPECT_LE(w, model.reactionMax + 2.0f * DT);
    }
    EXPECT_NEAR(Median(waits), 0.25f, 0.02f);
    EXPECT_GT(*std::max_element(waits.begin(), waits.end()) - *std::min_element(waits.begin(), waits.end()),
              0.1f)
        << "drawn per reaction, not fixed";

    finger.Place(0.0f);
    // 120 frames are two seconds, far beyond a reaction time, so a finger still at 0 has ignored
    // the shift and is not merely waiting.
    for (int frame = 0; frame < 120; ++frame)
        finger.Step(DT, {0.2f, false});
    EXPECT_EQ(finger.position(), 0.0f) << "a shift below the noticed one is not answered";
}

TEST(PlayerFinger, MovesWithBoundedSpeedAndAccelerationAndSettles) {
    std::mt19937 dice(3);
    PlayerFingerModel model;
    // Without aim error the finger heads for exactly the given distance, which the overshoot and
    // arrival checks below need.
    model.aimErrorFloor = model.aimErrorPerUnit = 0.0f; // the move alone
    PlayerFinger finger(dice, model);
    struct Case {
        float distance;
    };
    for (const Case c : {Case{1.0f}, Case{5.0f}, Case{9.0f}}) {
        finger.Place(0.0f);
        // The value -1 means not seen yet; only the first frame of each event is recorded.
        float lastVelocity = 0.0f, started = -1.0f, arrived = -1.0f;
        for (int frame = 1; frame < 240; ++frame) {
            finger.Step(DT, {c.distance, false});
            const float t = static_cast<float>(frame) * DT;
            EXPECT_LE(std::fabs(finger.velocity()), model.maxSpeed + 1e-3f);
            EXPECT_LE(std::fabs(finger.velocity() - lastVelocity), model.maxAcceleration * DT + 1e-3f)
                << "at " << t << " s of a " << c.distance << " move";
            EXPECT_LE(finger.position(), c.distance + 1e-4f) << "no overshoot";
            lastVelocity = finger.velocity();
            if (started < 0.0f && finger.position() > 0.0f) started = t;
            if (arrived < 0.0f && finger.position() == c.distance) arrived = t;
        }
        ASSERT_GT(arrived, 0.0f) << c.distance;
        // Accelerating and braking at the limit: 2 * sqrt(d / a), longer where the top speed caps it.
        const float fastest = 2.0f * std::sqrt(c.distance / model.maxAcceleration);
        // Start and arrival are each seen only at a frame's end, hence the two frames of slack.
        EXPECT_GE(arrived - started, fastest - 2.0f * DT) << c.distance;
        EXPECT_LE(arrived - started, fastest + 0.15f) << c.distance;
    }
}

TEST(PlayerFinger, AimErrorGrowsWithTheDistanceToTravel) {
    std::mt19937 dice(11);
    const PlayerFingerModel model;
    PlayerFinger finger(dice);
    for (float distance : {1.0f, 4.0f, 8.0f}) {
        double sum = 0.0, squares = 0.0;
        const int n = 2000;
        for (int i = 0; i < n; ++i) {
            // The returned wait is not needed. The call makes the finger react, so that a new aim
            // is drawn for this round.
            SecondsToMove(finger, distance, false);
            const double e = finger.aim() - distance;
            sum += e, squares += e * e;
        }
        // The spread is the square root of the mean square less the squared mean.
        const double mean = sum / n, spread = std::sqrt(squares / n - mean * mean);
        const double expected = model.aimErrorFloor + model.aimErrorPerUnit * distance;
        // The mean of n draws scatters by the spread over sqrt(n). Three times that for n = 2000
        // is about 0.067 of the expected spread.
        EXPECT_NEAR(mean, 0.0, 3.0 * expected / std::sqrt(n)) << distance;
        EXPECT_NEAR(spread, expected, 0.08 * expected) << distance;
    }
}

TEST(PlayerFinger, ACourseChangeInsideAnObstacleCanCatchAttentionOut) {
    struct Case {
        float chance;
        bool inside;
        bool caught;
    };
    const PlayerFingerModel base;
    // Being caught out needs both a chance and an obstacle: the second case lacks the obstacle,
    // the third the chance.
    for (const Case c : {Case{1.0f, true, true}, Case{1.0f, false, false}, Case{0.0f, true, false}}) {
        PlayerFingerModel model = base;
        model.caughtOutChance = c.chance;
        std::mt19937 dice(5);
        PlayerFinger finger(dice, model);
        const float wait = SecondsToMove(finger, 3.0f, c.inside);
        EXPECT_EQ(finger.caughtOut(), c.caught ? 1 : 0) << c.chance << " " << c.inside;
        if (c.caught) {
            EXPECT_GE(wait, 2.0f * model.reactionMin) << "a second reaction time";
        }
    }
}

TEST(PlayerFinger, TheSameSeedMovesTheSameWay) {
    std::mt19937 a(42), b(42), c(43);
    // Each finger has its own generator; with a shared one, the draws of one would shift those of
    // the others.
    PlayerFinger fa(a), fb(b), fc(c);
    bool differs = false;
    for (int frame = 0; frame < 600; ++frame) {
        // The target swings between -4 and 4, and the first 50 of every 200 frames count as inside
        // an obstacle, so course changes of both kinds occur.
        const PlayerSighting seen{std::sin(frame * 0.05f) * 4.0f, frame % 200 < 50};
        fa.Step(DT, seen), fb.Step(DT, seen), fc.Step(DT, seen);
        ASSERT_EQ(fa.position(), fb.position()) << frame;
        differs = differs || fa.position() != fc.position();
    }
    EXPECT_TRUE(differs) << "another seed draws other reactions";
}
