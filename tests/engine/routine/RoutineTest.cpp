/*
 * Runs coroutines frame by frame and checks from a shared string log when they resume and in what
 * order. The routines of the host component append an entry when they get past a wait, mostly
 * stamped with the frame count, so that a test can compare the log with the frame it read at its
 * start. Work begins with a start call on the component, goes on as the runtime is stepped, and
 * ends by finishing, by being stopped or with its object. Tasks, at the end, need no component:
 * calling one starts it.
 */
#include "engine/routine/Routine.h"
#include "engine/base/Time.h"
#include "engine/routine/Task.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Strings = std::vector<std::string>;

namespace {

class Host : public Component {
public:
    std::vector<std::string> log;
    // With n = 2 and a start in frame f this logs step0@f, step1@f+1 and done@f+2: an entry comes
    // before its wait, so the first one needs no frame at all. With n = 0 it would log done
    // without suspending.
    Routine Steps(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("step" + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
            co_await WaitForNextFrame{};
        }
        log.push_back("done@" + std::to_string(Time::frameCount()));
    }
    // Logs nothing before the wait, so an empty log after the start shows that the routine did
    // suspend.
    Routine Wait(float seconds) {
        co_await WaitForSeconds(seconds);
        log.push_back("scaled@" + std::to_string(Time::frameCount()));
    }
    Routine WaitReal(double seconds) {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back("real@" + std::to_string(Time::frameCount()));
    }
    // The tag is taken by value because the coroutine keeps its own copy of a parameter. A
    // reference would point at the temporary string of the call, which is gone by the time the
    // routine resumes. The second wait begins in the frame in which the first one ended, so the
    // two durations add up.
    Routine Timed(std::string tag, float first, float second) {
        co_await WaitForSeconds(first);
        log.push_back(tag + "@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(second);
        log.push_back(tag + "2@" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await WaitForNextFrame{};
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        // The child is awaited, not started on its own, so the parent goes on in the very frame in
        // which the child ends.
        co_await Child();
        log.push_back("parent-end@" + std::to_string(Time::frameCount()));
    }
    Routine Tagged(int tag) {
        co_await WaitForNextFrame{};
        log.push_back(std::to_string(tag));
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        log.push_back("eof");
    }
    void LateUpdate() override {
        // Off by default, so that the other tests can compare the whole log without "late" entries
        // in it.
        if (recordLate) log.push_back("late");
    }
    bool recordLate = false;
};

class Routines : public Testing::EngineTest {
protected:
    Host* host = nullptr;
    // A frame of no length gets the host past its first-frame callbacks without using up game
    // time. Tests read the frame count themselves afterwards instead of assuming that it starts at
    // a given number.
    void SetUp() override {
        host = GameObject::Create("host")->AddComponent<Host>();
        runtime.Step(0.0f);
        host->log.clear();
    }
};

} // namespace

TEST_F(Routines, FirstStepRunsAtOnceAndEachYieldWaitsAFrame) {
    int f = Time::frameCount();
    host->StartRoutine(host->Steps(2));
    // Comparing the whole log shows that the body ran up to its first wait inside StartRoutine and
    // no further.
    EXPECT_EQ(host->log, (Strings{"step0@" + std::to_string(f)}));
    Step(2);
    EXPECT_EQ(host->log.back(), "done@" + std::to_string(f + 2));
}

// A wait of zero seconds still suspends: it must not fall through in the frame that began it, nor
// take more than one frame.
TEST_F(Routines, ZeroWaitResumesInTheNextFrame) {
    int f = Time::frameCount();
    host->StartRoutine(host->Wait(0.0f));
    EXPECT_TRUE(host->log.empty());
    Step();
    EXPECT_EQ(host->log, (Strings{"scaled@" + std::to_string(f + 1)}));
}

TEST_F(Routines, ScaledWaitsStopUnderTimeScaleZeroRealTimeWaitsDoNot) {
    host->StartRoutine(host->Wait(0.1f));
    host->StartRoutine(host->WaitReal(0.1));
    // Set after both routines have begun to wait, so the scaled one still has its full 0.1 s to
    // go. The 30 frames that follow last about 0.5 s of real time, far more than the other wait
    // needs.
    Time::SetTimeScale(0.0f);
    Step(30);
    ASSERT_EQ(host->log.size(), 1u);
    // A search limited to position 0 is a test for the prefix; the frame number after it is left
    // open.
    EXPECT_EQ(host->log[0].rfind("real@", 0), 0u);
    Time::SetTimeScale(1.0f);
    Step(10);
    EXPECT_EQ(host->log.size(), 2u);
}

TEST_F(Routines, ScaledWaitLastsItsGameTime) {
    int f = Time::frameCount();
    host->StartRoutine(host->Wait(0.5f)); // 30 frames of 1/60 s
    Step(29);
    EXPECT_TRUE(host->log.empty());
    // Goes on to frame f + 31, one past the due frame. The stamp in the entry, not the number of
    // steps, pins the resumption to f + 30.
    Step(2);
    ASSERT_EQ(host->log.size(), 1u);
    EXPECT_EQ(host->log[0], "scaled@" + std::to_string(f + 30));
}

TEST_F(Routines, TimedWaitsResumeOnTheFrameTheirTimeIsUpWhileOthersWaitOn) {
    // Frames of 1/8 s keep every time exact. The earliest end noted goes with a stopped routine; the
    // waits begun by resumed routines end later than any noted before.
    const int f = Time::frameCount();
    auto at = [f](const std::string& tag, int frames) { return tag + "@" + std::to_string(f + frames); };
    RoutineHandle early = host->StartRoutine(host->Timed("early", 0.25f, 0.0f));
    host->StartRoutine(host->Timed("a", 1.25f, 0.625f));
    host->StartRoutine(host->Timed("b", 1.5f, 2.5f));
    host->StartRoutine(host->WaitReal(2.0));
    // This one was due first, at 0.25 / 0.125 = 2 frames. Stopping it takes away the earliest end
    // while the later waits must still be found on time.
    host->StopRoutine(early);
    for (int i = 0; i < 40; ++i)
        runtime.Step(0.125f);
    // The frames follow from dividing by 0.125: a is due at 1.25 / 0.125 = 10 and its second wait
    // adds 5, b is due at 12 and then adds 20, and the real-time wait ends at 16. The 40 frames
    // run past the last of these, so a stray entry of the stopped routine would show as well.
    EXPECT_EQ(host->log, (Strings{at("a", 10), at("b", 12), at("a2", 15), at("real", 16), at("b2", 32)}));
}

TEST_F(Routines, NestedRoutineRunsInsideItsParent) {
    int f = Time::frameCount();
    host->StartRoutine(host->Parent());
    EXPECT_EQ(host->log, (Strings{"parent-begin", "child-begin"}));
    Step();
    EXPECT_EQ(host->log,
              (Strings{"parent-begin", "child-begin", "child-end", "parent-end@" + std::to_string(f + 1)}));
}

TEST_F(Routines, RoutinesResumeInStartOrderWithinAndPastTheSlotsMadeAhead) {
    // The routines are all suspended at the same time, so none can take over the slot of another
    // and the scheduler has to grow by 20.
    const int count = static_cast<int>(RoutineScheduler::INITIAL_SLOTS) + 20;
    auto startAll = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            host->StartRoutine(host->Tagged(i));
    };
    auto expected = [](int from, int to) {
        Strings out;
        for (int i = from; i < to; ++i)
            out.push_back(std::to_string(i));
        return out;
    };
    startAll(0, count);
    EXPECT_EQ(runtime.routines().slotCount(), static_cast<size_t>(count))
        << "grown past the slots made ahead";
    Step();
    // One frame resumes the whole lot, and growing must not have changed the order in which they
    // were started.
    EXPECT_EQ(host->log, expected(0, count));
}

TEST_F(Routines, EndOfFrameRunsAfterLateUpdate) {
    host->recordLate = true;
    host->StartRoutine(host->EndOfFrame());
    Step();
    EXPECT_EQ(host->log, (Strings{"late", "eof"}));
}

TEST_F(Routines, DeactivatingTheObjectEndsItsRoutinesSilently) {
    host->StartRoutine(host->Parent());
    host->StartRoutine(host->Steps(5));
    // The parent is waiting inside its child by now, yet the count is 2 and not 3: a nested
    // routine is not counted apart from the one that awaits it.
    EXPECT_EQ(runtime.routines().activeCount(), 2);
    host->gameObject()->SetActive(false);
    EXPECT_EQ(runtime.routines().activeCount(), 0);
    // Drops the entries written at the start, so that whatever appears later must come from a
    // routine that ran on.
    host->log.clear();
    Step(3);
    host->gameObject()->SetActive(true);
    Step(3);
    EXPECT_TRUE(host->log.empty()) << "a killed routine does not come back with its object";
}

TEST_F(Routines, StopByHandleAndStopAllAreSafeOnDeadHandles) {
    RoutineHandle a = host->StartRoutine(host->Steps(10));
    RoutineHandle b = host->StartRoutine(host->Steps(10));
    host->StopRoutine(a);
    EXPECT_FALSE(runtime.routines().IsRunning(a));
    EXPECT_TRUE(runtime.routines().IsRunning(b));
    host->StopRoutine(a);
    host->StopAllRoutines();
    EXPECT_FALSE(runtime.routines().IsRunning(b));
    // Both earlier routines are stopped by now, so this one may get a slot that the first handle
    // once named. The handle has to be told apart from the new occupant, not just matched by slot.
    RoutineHandle c = host->StartRoutine(host->Steps(10));
    host->StopRoutine(a);
    EXPECT_TRUE(runtime.routines().IsRunning(c)) << "a stale handle must not stop a reused slot";
}

TEST_F(Routines, StartingOnAnInactiveObjectLogsAndStartsNothing) {
    LogCapture capture;
    host->gameObject()->SetActive(false);
    RoutineHandle h = host->StartRoutine(host->Steps(1));
    EXPECT_FALSE(h);
    EXPECT_EQ(capture.Count(LogLevel::Error, "inactive"), 1);
}

TEST_F(Routines, DestroyingTheOwnerFromInsideItsRoutineIsSafe) {
    struct SelfDestroy : Component {
        Routine Run() {
            co_await WaitForNextFrame{};
            // The destroy is deferred, so the body runs on to its next wait while its owner still
            // exists. The routine then has to go with the object and never reach the failure
            // below.
            Object::Destroy(gameObject());
            co_await WaitForNextFrame{};
            ADD_FAILURE() << "resumed after its object was destroyed";
        }
    };
    auto* c = GameObject::Create("x")->AddComponent<SelfDestroy>();
    c->StartRoutine(c->Run());
    // The first frame resumes the routine and destroys its owner; the further ones would let a
    // routine left behind resume.
    Step(4);
    EXPECT_EQ(runtime.routines().activeCount(), 0);
}

namespace {
// With frames = 0 the loop is skipped and the task finishes within the call, without ever
// suspending.
Task<int> Answer(int frames) {
    for (int i = 0; i < frames; ++i)
        co_await WaitForNextFrame{};
    co_return 42;
}
// Keeps the pointer across its waits, so the log must outlive the task. The test declares the log
// before the task, and locals are destroyed in reverse order.
Task<> Chain(std::vector<std::string>* log) {
    log->push_back("start");
    int v = co_await Answer(2);
    log->push_back("got " + std::to_string(v));
    co_await Delay(0.25);
    log->push_back("delayed");
}
} // namespace

TEST_F(Routines, TasksStartEagerlyAwaitOtherTasksAndUseRealTime) {
    Strings log;
    Time::SetTimeScale(0.0f); // tasks wait in real time, so a paused game does not hold them
    Task<> t = Chain(&log);
    EXPECT_EQ(log, (Strings{"start"}));
    // The limit of 60 makes a task that never finishes fail the check instead of looping for ever.
    EXPECT_TRUE(runtime.RunUntil([&] { return t.IsDone(); }, 60));
    EXPECT_EQ(log, (Strings{"start", "got 42", "delayed"}));
}

TEST_F(Routines, TaskThatNeverSuspendsCompletesAtOnce) {
    Task<int> t = Answer(0);
    EXPECT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 42);
}

TEST_F(Routines, WaitUntilChecksOncePerFrame) {
    bool flag = false;
    bool resumed = false;
    struct Waiter : Component {
        Routine Run(bool* flag, bool* resumed) {
            // The lambda copies the pointer, not the value, so each check reads the flag as it is
            // at that moment.
            co_await WaitUntil([flag] { return *flag; });
            *resumed = true;
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Run(&flag, &resumed));
    Step(3);
    EXPECT_FALSE(resumed);
    // Setting the flag resumes nothing by itself; the condition is looked at again within the next
    // frame.
    flag = true;
    Step();
    EXPECT_TRUE(resumed);
}
