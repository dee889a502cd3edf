/*
 * Pins the edge cases of the base types: the ends of random ranges, clamping and wrapping, the
 * tolerances of vectors, rotation about z, and events whose handlers change or destroy them.
 * Random keeps one global state, so tests that depend on the sequence call InitState first and do
 * not rely on what ran before. The event tests change the event from inside Invoke, where the
 * order in which handlers were added decides what still runs.
 */
#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Mathf.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Random.h"
#include "engine/base/Vector2.h"
#include <gtest/gtest.h>
#include <set>

using namespace Engine;

TEST(RandomRanges, IntegerRangeExcludesTheTopAndDegeneratesToMin) {
    Random::InitState(7);
    std::set<int> seen;
    // With 2000 draws from four values, a value missing from the set means a wrong range, not bad
    // luck.
    for (int i = 0; i < 2000; ++i)
        seen.insert(Random::Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A top below the minimum gives the minimum too, as an empty range does.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(RandomRanges, FloatRangeAndValueStayInsideBothEnds) {
    Random::InitState(9);
    // Each starts at the opposite end, so that the draws pull them apart.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        float v = Random::value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // About 100 of the 100000 draws should fall within 0.001 of each end, so values must come
    // close to both.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomRanges, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<uint32_t> a, b;
    for (int i = 0; i < 10; ++i)
        a.push_back(Random::NextUInt());
    Random::InitState(42);
    for (int i = 0; i < 10; ++i)
        b.push_back(Random::NextUInt());
    EXPECT_EQ(a, b);
}

TEST(RandomRanges, EffectSeedsRepeatWithTheSeedAndLeaveTheGlobalSequenceAlone) {
    Random::InitState(42);
    const uint32_t first = Random::NextUInt();
    // Taken after a global draw, while seedB is taken before one. Their equality shows that global
    // draws do not shift effect seeds, and the check on first shows the reverse.
    const uint32_t seedA = Random::EffectSeed();
    Random::InitState(42);
    const uint32_t seedB = Random::EffectSeed();
    EXPECT_EQ(Random::NextUInt(), first);
    EXPECT_EQ(seedA, seedB);
    EXPECT_NE(Random::EffectSeed(), seedB) << "each effect gets a seed of its own";
    Random::InitState(43);
    EXPECT_NE(Random::EffectSeed(), seedA);
}

struct LerpCase {
    float a, b, t, lerp;
};
class ClampedLerp : public ::testing::TestWithParam<LerpCase> {};
TEST_P(ClampedLerp, FactorIsClamped) {
    auto c = GetParam();
    EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.lerp);
}
// Factors of -1 and 2 must give the ends 0 and 10, not -10 and 20; the last case runs downwards.
INSTANTIATE_TEST_SUITE_P(Cases, ClampedLerp,
                         ::testing::Values(LerpCase{0, 10, 0.5f, 5}, LerpCase{0, 10, -1, 0},
                                           LerpCase{0, 10, 2, 10}, LerpCase{10, 0, 0.25f, 7.5f}));

TEST(Arithmetic, InverseLerpClampsAndHandlesEqualEnds) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 5), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 20), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, -5), 0.0f);
    // Equal ends would otherwise divide zero by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
}

TEST(Arithmetic, RepeatWrapsNegativeValues) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    // A plain fmod would keep the sign and give -10.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Arithmetic, NormalisingATinyVectorGivesZero) {
    // A length of 1e-5 still counts as zero, while 1e-4 below is scaled to 1.
    EXPECT_EQ(Vector2(0.00001f, 0).normalized(), Vector2::zero());
    EXPECT_EQ(Vector2(0.000005f, 0.000005f).normalized(), Vector2::zero());
    Vector2 n = Vector2(0.0001f, 0).normalized();
    EXPECT_FLOAT_EQ(n.x, 1.0f);
}

TEST(Arithmetic, VectorsAreEqualBelowASquaredDistanceOf1e10) {
    // The squared distance is 2.5e-11 here and 4e-10 in the next line, on either side of 1e-10.
    EXPECT_TRUE(Vector2(1, 1) == Vector2(1 + 5e-6f, 1));
    EXPECT_FALSE(Vector2(1, 1) == Vector2(1 + 2e-5f, 1));
}

TEST(Arithmetic, QuaternionEulerRoundTripAndClampedSlerp) {
    for (float z : {0.0f, 30.0f, 90.0f, 179.0f, 270.0f}) {
        Quaternion q = Quaternion::Euler(0, 0, z);
        // Angles read back from 0 up to 360, so 270 must not come back as -90.
        EXPECT_NEAR(q.eulerAngles().z, z, 1e-3f);
        // Turning the x axis by z must give (cos z, sin z), which fixes the direction as
        // counterclockwise.
        Vector3 r = q * Vector3{1, 0, 0};
        EXPECT_NEAR(r.x, std::cos(z * Mathf::Deg2Rad), 1e-5f);
        EXPECT_NEAR(r.y, std::sin(z * Mathf::Deg2Rad), 1e-5f);
    }
    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 0, 90);
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().z, 45.0f, 1e-3f);
    // Factors outside 0 to 1 stop at the nearer end instead of turning further.
    EXPECT_NEAR(Quaternion::Slerp(a, b, 3.0f).eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Slerp(a, b, -1.0f).eulerAngles().z, 0.0f, 1e-3f);
}

TEST(Events, HandlersMayAddAndRemoveHandlersWhileRaised) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared first and captured by reference, because the first handler needs the token of one
    // that is added after it.
    EventToken second = 0;
    e.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.Remove(second); // removed before it runs this time
        e.Add([&](int w) { calls.push_back("added " + std::to_string(w)); }); // runs from the next raise
    });
    second = e.Add([&](int) { calls.push_back("second"); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    // The first handler now removes a token that is already gone, which must do no harm, and adds
    // another handler that has to wait for the next raise. So "added 2" appears once.
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
    e.Clear();
    calls.clear();
    e.Invoke(3);
    EXPECT_TRUE(calls.empty());
}

TEST(Events, HandlerThatClearsTheEventWhileRunningIsSafe) {
    Event<> e;
    int count = 0;
    e.Add([&] {
        std::string big(200, 'x'); // captured state must stay alive while it runs
        e.Clear();
        count += static_cast<int>(big.size() > 0);
    });
    e.Add([&] { ++count; });
    e.Invoke();
    // The 1 comes from the first handler, which still reaches count after Clear; the second was
    // cleared before its turn.
    EXPECT_EQ(count, 1);
}

TEST(Events, AHandlerMayDestroyTheEventsOwner) {
    struct Owner {
        Event<> clicked;
    };
    auto* owner = new Owner;
    int later = 0;
    owner->clicked.Add([&] { delete owner; });
    owner->clicked.Add([&] { ++later; });
    owner->clicked.Invoke(); // must not touch the freed event
    // Destroying the event also ends the raise, so the handler after the deleting one must not
    // run.
    EXPECT_EQ(later, 0);
}
