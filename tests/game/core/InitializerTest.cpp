// The initialisation sequence: list order, waiting, empty entries and the completion event.
#include "core/Initializer.h"
#include "core/InitializerCompleteEvent.h"
#include "core/InitializerTaskHelper.h"
#include "support/EngineFixture.h"
#include "util/EventManager.h"
#include <stdexcept>

namespace {

using Corvane::Core::Init::InitializerCompleteEvent;
using Corvane::Core::Init::InitializerTaskHelper;
using Corvane::Core::Init::InitTaskAbstract;

// Runs the initialiser with tasks whose end the test chooses, and judges it by the order of notes
// in one log. SetUp points this pointer at the fixture's log and subscribes a delegate that
// appends "complete", so task notes and the completion event fall into a single sequence. Make and
// Task put components on objects of their own; a test then steps frames and sets `finished` on a
// task. The gated tasks write through the pointer without a null check, so it must be set before
// one of them runs.
std::vector<std::string>* sLog = nullptr;

/// A task that finishes once `finished` is set (checked every frame).
class GatedTask : public InitTaskAbstract {
public:
    explicit GatedTask(std::string name) : mName(std::move(name)) {}
    bool finished = false;
    Engine::Task<bool> Execute() override {
        sLog->push_back(mName + " started");
        // A task whose flag is already set skips the loop and finishes in the same call, without
        // waiting a frame.
        while (!finished)
            co_await Engine::WaitForNextFrame{};
        sLog->push_back(mName + " finished");
        co_return true;
    }

private:
    std::string mName;
};

class InitializerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        sLog = &log;
        ::Utils::EventManager::Reset();
        ::Utils::EventManager::Subscribe(mDone);
    }
    void TearDown() override {
        // The scene comes down while sLog still points at the log; the pointer is cleared last
        // because the log dies with the fixture.
        EngineTest::TearDown();
        ::Utils::EventManager::Reset();
        sLog = nullptr;
    }
    Corvane::Core::Init::Initializer* Make(std::vector<InitTaskAbstract*> tasks) {
        auto* init =
            Engine::GameObject::Create("Initializer")->AddComponent<Corvane::Core::Init::Initializer>();
        // The list is filled after the component exists, which is early enough because the
        // sequence begins with the next step, not on creation.
        init->m_InitTasks = std::move(tasks);
        return init;
    }
    template <typename T, typename... A> T* Task(A&&... args) {
        return Engine::GameObject::Create("Task")->AddComponent<T>(std::forward<A>(args)...);
    }
    // Declared before mDone, whose callback appends to it, so it is destroyed after the delegate.
    std::vector<std::string> log;
    ::Utils::EventDelegate<InitializerCompleteEvent> mDone{
        [this](const InitializerCompleteEvent&) { log.push_back("complete"); }};
};

using List = std::vector<std::string>;

TEST_F(InitializerTest, AnEmptyListAnnouncesCompletionWhenItStarts) {
    Make({});
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, List{"complete"});
    Step(5);
    EXPECT_EQ(log, List{"complete"}); // once
}

TEST_F(InitializerTest, TasksThatAreNotWaitedForOverlapAndCompletionFollowsTheLastOfThem) {
    auto* a = Task<GatedTask>("a");
    auto* b = Task<GatedTask>("b");
    // The null entry in the middle must be passed over: b still starts in the same frame as a.
    Make({a, nullptr, b});
    Step();
    EXPECT_EQ(log, (List{"a started", "b started"}));
    // b ends before a, though it is listed later, so completion can't simply follow the last entry
    // of the list.
    b->finished = true;
    Step(3);
    EXPECT_EQ(log.back(), "b finished");
    a->finished = true;
    Step(3);
    EXPECT_EQ(log, (List{"a started", "b started", "b finished", "a finished", "complete"}));
}

TEST_F(InitializerTest, AWaitedTaskHoldsBackTheNextOneAndForeverWhenItNeverFinishes) {
    auto* a = Task<GatedTask>("a");
    a->m_WaitForTaskComplete = true;
    auto* b = Task<GatedTask>("b");
    // b could finish at once, yet it must not even start while a is being waited for.
    b->finished = true;
    auto* never = Task<GatedTask>("never");
    never->m_WaitForTaskComplete = true;
    auto* last = Task<GatedTask>("last");
    Make({a, b, never, last});
    Step(10);
    EXPECT_EQ(log, List{"a started"});
    a->finished = true;
    // With a done, b runs straight through and `never` starts. Since that one is waited for,
    // `last` leaves no note and "complete" is not announced, even after 30 frames.
    Step(30);
    EXPECT_EQ(log, (List{"a started", "a finished", "b started", "b finished", "never started"}));
}

TEST_F(InitializerTest, ACallbackThatFailsYieldsFalseAndTheSequenceGoesOn) {
    auto* failing = Task<InitializerTaskHelper>();
    // The second callback throws, so "first" is noted, "skipped" is not, and the result is false.
    failing->TaskToExecute = {[] { sLog->push_back("first"); }, [] { throw std::runtime_error("boom"); },
                              [] { sLog->push_back("skipped"); }};
    auto* fine = Task<InitializerTaskHelper>();
    fine->TaskToExecute = {[] { sLog->push_back("fine"); }};
    EXPECT_FALSE(failing->Execute().Result());
    EXPECT_TRUE(fine->Execute().Result());
    EXPECT_TRUE(Task<InitializerTaskHelper>()->Execute().Result()); // nothing bound
    // The direct calls above have already written notes; dropping them leaves just what the
    // sequence writes.
    log.clear();
    Make({failing, fine});
    Step();
    EXPECT_EQ(log, (List{"first", "fine", "complete"}));
}

} // namespace
