/*
 * Steps a DeviceZone frame by frame to check how keys and sticks move its target and how long it
 * stays held after release. A Drive gives a plain hold, a direction or amount, and whether it
 * comes from a key, which speeds up, or a stick, which doesn't.
 */
#include "game/controls/DeviceZone.h"
#include <gtest/gtest.h>

using Plonkett::Game::DeviceZone;
using Drive = DeviceZone::Drive;

namespace {
constexpr float DT = 1.0f / 60.0f;

// Returns the signed change of the target, so callers that drive downwards negate it.
float Travel(DeviceZone& zone, const Drive& d, int frames) {
    const float from = zone.target();
    for (int i = 0; i < frames; ++i)
        zone.Step(DT, d, 0.0f, -4.0f, 4.0f);
    return zone.target() - from;
}
} // namespace

TEST(DeviceZone, AHeldKeyStartsWhereThePaddleIsAndSpeedsUpToItsMaximum) {
    DeviceZone zone;
    zone.Step(DT, {false, 1.0f, true}, 1.5f, -4.0f, 4.0f);
    ASSERT_TRUE(zone.held());
    EXPECT_NEAR(zone.target(), 1.5f + DeviceZone::START_SPEED * DT, 1e-5f);
    zone.Step(DT, {false, -1.0f, true}, 0.0f, -4.0f, 4.0f);
    EXPECT_FLOAT_EQ(zone.speed(), DeviceZone::START_SPEED) << "a turn starts slow again";
    // Two equal spans of ten frames: at constant speed they would match, so the second being half
    // as long again proves the run-up.
    const float early = -Travel(zone, {false, -1.0f, true}, 10);
    const float later = -Travel(zone, {false, -1.0f, true}, 10);
    EXPECT_GT(later, early * 1.5f);
    Travel(zone, {false, -1.0f, true}, 60);
    EXPECT_FLOAT_EQ(zone.speed(), DeviceZone::MAX_SPEED);
    EXPECT_FLOAT_EQ(zone.target(), -4.0f) << "the target stops at the paddle's travel";
}

TEST(DeviceZone, AStickMovesAtASpeedThatFollowsHowFarItIsPushed) {
    DeviceZone zone;
    const float half = Travel(zone, {false, 0.5f, false}, 6);
    zone.Release();
    const float full = Travel(zone, {false, 1.0f, false}, 6);
    EXPECT_NEAR(full, 2.0f * half, 1e-4f);
    // Six frames are 0.1 s, so a full push covers a tenth of MAX_SPEED, counted from the very
    // first frame.
    EXPECT_NEAR(full, DeviceZone::MAX_SPEED * 6 * DT, 1e-4f) << "no run-up for a stick";
}

TEST(DeviceZone, LettingGoKeepsTheZoneAndTargetForTheGraceTimeOnly) {
    DeviceZone zone;
    Travel(zone, {false, 1.0f, true}, 10);
    const float kept = zone.target();
    // Rounded down to whole frames; one frame fewer stays inside the grace time whatever the
    // rounding.
    const int graceFrames = static_cast<int>(DeviceZone::RELEASE_GRACE / DT);
    Travel(zone, {}, graceFrames - 1);
    EXPECT_TRUE(zone.held());
    EXPECT_FLOAT_EQ(zone.target(), kept);
    // A single frame of plain hold. The idle frames before and after it add up to nearly twice the
    // grace time, so the zone can only still be held if the count started again.
    zone.Step(DT, {true, 0.0f, true}, 0.0f, -4.0f, 4.0f);
    Travel(zone, {}, graceFrames - 1);
    EXPECT_TRUE(zone.held()) << "a hold in between starts the grace again";
    Travel(zone, {}, 2);
    EXPECT_FALSE(zone.held());
}
