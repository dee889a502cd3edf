#include "engine/platform/MainThread.h"
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using Engine::Platform::MainThread;

// The queue skips its lock when nothing was posted: calls from a worker, and calls posted by a call
// while the queue runs, must still each run once, in order, at the next look after their post.
TEST(MainThread, PostedCallsRunAtTheNextLookAndThosePostedMeanwhileAtTheOneAfter) {
    MainThread::RunPending();
    std::vector<int> ran;
    std::thread worker([&ran] {
        MainThread::Post([&ran] { ran.push_back(1); });
        MainThread::Post([&ran] {
            ran.push_back(2);
            MainThread::Post([&ran] { ran.push_back(3); });
        });
    });
    worker.join();
    MainThread::RunPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    MainThread::RunPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    MainThread::RunPending();
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_EQ(MainThread::pendingCount(), 0u);
}
