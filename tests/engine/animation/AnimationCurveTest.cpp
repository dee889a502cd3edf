// Curve evaluation against hand-computed Hermite values, held ends and the curve helpers.
#include "engine/animation/AnimationCurve.h"
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

TEST(AnimationCurve, HermiteSegmentMatchesHandComputedValues) {
    // Keys (0, 0, out 2) and (2, 4, in -1): v = h10·2·2 + h01·4 + h11·2·(−1) with s = t / 2.
    const AnimationCurve curve{{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 4.0f, -1.0f, 0.0f}};
    struct Case {
        float t, expected;
    };
    // At t = 0.5, s is 0.25 and the three terms are 0.5625, 0.625 and 0.09375, which add up to
    // 1.28125. The slopes are scaled by the segment's length of 2.
    for (const Case c :
         {Case{0.0f, 0.0f}, Case{0.5f, 1.28125f}, Case{1.0f, 2.75f}, Case{1.5f, 3.84375f}, Case{2.0f, 4.0f}})
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
}

// With zero slopes the Hermite form shrinks to 1 - 0.8 * (3t² - 2t³), for example 0.6 at t = 0.5.
TEST(AnimationCurve, ForceFallOffWithFlatTangents) {
    const AnimationCurve falloff{{0.0f, 1.0f}, {1.0f, 0.2f}};
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(falloff.Evaluate(t), 1.0f - 0.8f * (3 * t * t - 2 * t * t * t), 1e-5f) << "t = " << t;
}

TEST(AnimationCurve, HoldsEndValuesOutsideTheKeysAndPicksTheRightSegment) {
    // Keys given out of order: they are sorted by time.
    const AnimationCurve curve{{3.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-5.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.5f) << "midpoint of the flat (1, 1) to (3, 0) segment";
    EXPECT_FLOAT_EQ(curve.Evaluate(99.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(1.0f), 0.0f);
    // A lone key sets the value for times before it too; the empty curve above gives 0.
    EXPECT_FLOAT_EQ((AnimationCurve{{2.0f, 7.0f}}.Evaluate(0.0f)), 7.0f);
}

TEST(AnimationCurve, HelpersAndSteppedSegments) {
    // The line from (1, 2) to (3, 6) rises by 2 per unit, so 1.5 gives 2 + 0.5 * 2 = 3.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f).Evaluate(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f).Evaluate(2.5f), 5.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 0.4f).Evaluate(0.7f), 0.4f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 10.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 5.0f);
    // At 0.1 the ease gives 10 * (0.03 - 0.002) = 0.28, where a line would give 1.
    EXPECT_LT(ease.Evaluate(0.1f), 1.0f) << "starts slower than a line";

    const AnimationCurve stepped = AnimationCurve::Stepped({{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.49f), 1.0f);
    // A step takes the new key's value exactly at its time.
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 0.0f);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FLOAT_EQ((AnimationCurve{{0.0f, 3.0f, 0.0f, inf}, {1.0f, 9.0f}}.Evaluate(0.9f)), 3.0f)
        << "an infinite out tangent holds the key";

    AnimationCurve added;
    added.AddKey(1.0f, 5.0f);
    // AddKey returns the sorted position: the key at 0 goes in front, and the second key at 1
    // lands at 2.
    EXPECT_EQ(added.AddKey(0.0f, 1.0f), 0);
    EXPECT_EQ(added.AddKey(1.0f, 6.0f), 2) << "a key at an existing time goes after it";
    EXPECT_FLOAT_EQ(added.endTime(), 1.0f);
}
