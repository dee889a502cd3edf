// Routine frames come from a pool of freed frames: live routines must never share storage, and a
// frame freed by a routine that ended is what the next routine of that size gets.
#include "engine/routine/FramePool.h"
#include "engine/routine/Routine.h"
#include "support/EngineFixture.h"
#include <set>

using namespace Engine;

namespace {

// Each routine keeps its own counter in its frame across frames.
class Counter : public Component {
public:
    std::vector<int> seen;
    Routine CountFrom(int start, int steps) {
        int value = start;
        for (int i = 0; i < steps; ++i) {
            co_await WaitForNextFrame{};
            ++value;
        }
        seen.push_back(value);
    }
};

class FramePoolTest : public Testing::EngineTest {};

} // namespace

TEST_F(FramePoolTest, LiveRoutinesKeepTheirOwnStateWhileEndedOnesHandTheirFramesOn) {
    Counter* c = GameObject::Create("counter")->AddComponent<Counter>();
    // Waves of routines that overlap: each wave starts while the previous one is still running.
    for (int wave = 0; wave < 6; ++wave) {
        for (int i = 0; i < 5; ++i)
            c->StartRoutine(c->CountFrom(wave * 100 + i * 10, 3 + i));
        Step(2);
    }
    Step(10);
    std::multiset<int> got(c->seen.begin(), c->seen.end()), want;
    for (int wave = 0; wave < 6; ++wave)
        for (int i = 0; i < 5; ++i)
            want.insert(wave * 100 + i * 10 + 3 + i);
    EXPECT_EQ(got, want);
}

TEST_F(FramePoolTest, AFreedBlockIsHandedOutAgainForTheSameSizeAndLiveBlocksAreDistinct) {
    if (!FramePool::Pooled()) GTEST_SKIP() << "sanitizer builds take every frame from the heap";
    void* a = FramePool::Allocate(200);
    void* b = FramePool::Allocate(200);
    void* big = FramePool::Allocate(100000);
    EXPECT_NE(a, b);
    FramePool::Free(a, 200);
    void* again = FramePool::Allocate(250); // same size class (blocks are rounded up to 64 bytes)
    EXPECT_EQ(again, a);
    void* other = FramePool::Allocate(1000);
    EXPECT_NE(other, b);
    EXPECT_NE(other, again);
    for (auto [p, n] : {std::pair{again, 250}, {b, 200}, {other, 1000}, {big, 100000}})
        FramePool::Free(p, static_cast<std::size_t>(n));
}
