/*
 * Runs the game frame by frame and keeps the registries each frame works through. Step() picks a
 * frame length from the configuration, the real clock or a frame clock, and Step(float) advances
 * the clocks and then runs systems, components and routines in a fixed order. Components register
 * into one list per hook, wait in a queue for Start, and are updated only once started and while
 * live. Destroys are queued and carried out near the end of the frame, so that objects do not
 * vanish under a running walk. The clocks and the current-runtime pointer are shared by all
 * runtimes, so each frame sets that pointer and restores it.
 */
#include "engine/core/Runtime.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace Engine {

namespace {
double WallClock() {
    using namespace std::chrono;
    // The steady clock never runs backwards, but its epoch is arbitrary, so only differences
    // between readings mean something.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

Runtime::Runtime() : Runtime(Config{}) {}

// Remembers the runtime that was current and takes its place, before the routines and scenes are
// built. The random streams are global, so creating a nested runtime reseeds them for the outer
// one too.
Runtime::Runtime(Config config) : mConfig(config), mPrevious(sCurrent) {
    sCurrent = this;
    mStartWallClock = WallClock();
    Time::Reset();
    Random::InitState(config.seed);
    mRoutines = std::make_unique<RoutineScheduler>();
    mScenes = std::make_unique<SceneManager>();
}

// Scenes unload first, while routines and systems still exist for any handler that asks for them.
// The previous runtime becomes current last, so nested runtimes must be destroyed in reverse order
// of creation.
Runtime::~Runtime() {
    mScenes->UnloadEverything();
    mDestroyObjects.clear();
    mDestroyComponents.clear();
    mRoutines->Clear();
    // FindSystem returns a cached pointer without checking it, so the cache must be emptied before
    // the systems are freed.
    mSystemCache.fill(nullptr);
    for (auto& list : mHooked)
        list.clear();
    mSystems.clear();
    mScenes.reset();
    mRoutines.reset();
    sCurrent = mPrevious;
}

// The counter belongs to the process, not to one runtime: a system type keeps its slot number in
// every runtime. Slots run from 0 to 63, and a 65th type aborts.
size_t Runtime::NextSystemSlot() {
    static size_t next = 0;
    if (next >= SYSTEM_SLOTS) {
        Log::Error("Runtime: more system types than the system table holds");
        std::abort();
    }
    return next++;
}

void Runtime::AddSystem(std::unique_ptr<System> system, uint8_t hooks) {
    mSystems.push_back({std::move(system), hooks});
    // Stable, so systems of equal order keep the order in which they were added.
    std::stable_sort(mSystems.begin(), mSystems.end(),
                     [](const auto& a, const auto& b) { return a.system->order() < b.system->order(); });
    // The lists hold raw pointers in the sorted order, so they are rebuilt whole after each
    // addition. Bit h of hooks puts a system into list h.
    for (size_t h = 0; h < System::HOOK_COUNT; ++h) {
        mHooked[h].clear();
        for (const OwnedSystem& s : mSystems)
            if (s.hooks & (1u << h)) mHooked[h].push_back(s.system.get());
    }
}

template <typename Call> void Runtime::ForEachHooked(System::Hook hook, Call&& call) {
    // By place: a hook may add a system, which rebuilds the lists.
    const std::vector<System*>& list = mHooked[hook];
    for (size_t i = 0; i < list.size(); ++i)
        call(list[i]);
}

void Runtime::RegisterComponent(Component* c) {
    static_assert(std::tuple_size_v<decltype(Component::mListIndex)> == LIST_COUNT,
                  "a component keeps one place per runtime list");
    // StartPending compares this with the current frame: a component added in frame 10 gets its
    // Start in frame 11 at the earliest.
    c->mAddedFrame = Time::frameCount();
    for (size_t l = 0; l < LIST_COUNT; ++l) {
        // List 0 takes every component; list l > 0 those with hook bit l - 1.
        if (l != ALL_COMPONENTS && !(c->mFrameHooks & (1u << (l - 1)))) continue;
        c->mListIndex[l] = static_cast<int>(mLists[l].Add(c, c->mLive));
    }
    c->mStartQueued = true;
    mPendingStart.push_back(c);
}

void Runtime::NoteLive(Component* c, bool live) {
    c->mLive = live;
    for (size_t l = 0; l < LIST_COUNT; ++l)
        if (const int index = c->mListIndex[l]; index >= 0)
            mLists[l].SetLive(static_cast<size_t>(index), live);
    // StartPending drops an inactive component from the queue, so becoming live has to queue it
    // again. The flag prevents a second entry.
    if (live && !c->mStarted && !c->mStartQueued) {
        c->mStartQueued = true;
        mPendingStart.push_back(c);
    }
}

void Runtime::UnregisterComponent(Component* c) {
    for (size_t l = 0; l < LIST_COUNT; ++l) {
        LiveList<Component>& list = mLists[l];
        const int index = c->mListIndex[l];
        if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)] == c)
            list.Clear(static_cast<size_t>(index));
        c->mListIndex[l] = -1;
    }
    if (c->mStartQueued) {
        auto it = std::find(mPendingStart.begin(), mPendingStart.end(), c);
        // Emptied rather than erased, since StartPending may be going through this vector by index
        // when a Start handler removes a component.
        if (it != mPendingStart.end()) *it = nullptr;
        c->mStartQueued = false;
    }
}

void Runtime::QueueDestroy(GameObject* g) {
    mDestroyObjects.emplace_back(g);
}
void Runtime::QueueDestroy(Component* c) {
    mDestroyComponents.emplace_back(c);
}

void Runtime::FlushDestroys() {
    // Destroying can queue more destroys (OnDestroy handlers); run until the queues are empty.
    while (!mDestroyObjects.empty() || !mDestroyComponents.empty()) {
        // The queue is moved out first, so that handlers can append to the member without
        // disturbing this loop. Components go before objects, and each reference is resolved only
        // at its turn because an earlier destroy may have taken its target.
        auto comps = std::move(mDestroyComponents);
        mDestroyComponents.clear();
        for (auto& r : comps)
            if (Component* c = r.get(); c && c->gameObject()) c->gameObject()->DestroyComponentNow(c);
        auto objs = std::move(mDestroyObjects);
        mDestroyObjects.clear();
        for (auto& r : objs)
            if (GameObject* g = r.get()) g->DestroyNow();
    }
    // Closing gaps moves entries, so each component is told its new place. This must not happen
    // inside a walk over the lists, for example from an Update.
    for (size_t l = 0; l < LIST_COUNT; ++l)
        mLists[l].CloseGaps([l](Component* c, size_t place) { c->mListIndex[l] = static_cast<int>(place); });
}

template <typename F> void Runtime::ForEachStarted(ComponentList list, F&& f) {
    // mLive is kept by every change of the enabled flag or of the object's activity; a destroy queued
    // inside a build scope marks the component before its refresh, so that flag is read as well.
    mLists[list].Walk([&](Component* c) {
        if (c->mStarted && c->mLive && !c->IsDestroying()) f(c);
    });
}

void Runtime::RunFixedSteps(float scaledDelta) {
    Time::State& t = Time::state();
    mFixedAccumulator += scaledDelta;
    // Runs as many whole steps as the gathered time covers and keeps the rest: with a step of
    // 0.02, a delta of 0.05 gives two steps and leaves about 0.01. The small tolerance stops
    // rounding from delaying a step that is due. The step must be above 0 for the loop to end.
    while (mFixedAccumulator >= t.fixedDeltaTime - 1e-9) {
        mFixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        ForEachStarted(FIXED_UPDATERS, [](Component* c) { c->FixedUpdate(); });
        ForEachHooked(System::HOOK_FIXED_STEP, [&t](System* s) { s->FixedStep(t.fixedDeltaTime); });
        mRoutines->Resume(RoutineScheduler::Phase::Fixed);
        t.inFixedStep = false;
    }
}

void Runtime::StartPending() {
    const int frame = Time::frameCount();
    // The count is taken up front, so components that a Start handler adds wait for a later frame.
    // Indexing stays valid when such an addition reallocates the vector.
    const size_t n = mPendingStart.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = mPendingStart[i];
        if (!c || c->mAddedFrame >= frame) continue;
        // The entry and its flag are cleared before Start runs, so the component can be queued
        // again or destroyed from within its own handler.
        mPendingStart[i] = nullptr;
        c->mStartQueued = false;
        // An inactive one comes back when it becomes live.
        if (!c->isActiveAndEnabled()) continue;
        c->mStarted = true;
        c->Start();
    }
    std::erase(mPendingStart, nullptr);
}

void Runtime::Step() {
    float dt = mConfig.fixedFrameTime;
    if (dt <= 0.0f) {
        double now = WallClock();
        // The first frame has no earlier reading to measure from and counts as 1/60 second.
        const double real = mLastWallClock < 0.0 ? 1.0 / 60.0 : now - mLastWallClock;
        mLastWallClock = now;
        dt = mWallFrames.Next(real);
    }
    // Asked after the clock was read, so the time spent held does not arrive as one long frame
    // when the gate opens.
    if (mFrameGate && !mFrameGate()) {
        StepHeld(dt);
        return;
    }
    const int frames = mFrameClock ? mFramesPerStep : 1;
    for (int i = 0; i < frames; ++i) {
        // The clock is asked before each frame. With four frames per step and a clock that gives
        // two values and then none, two frames run at those lengths, a third runs at dt, and the
        // loop ends.
        const std::optional<float> given = mFrameClock ? mFrameClock() : std::nullopt;
        Step(given ? *given : dt);
        // A clock with nothing more to give hands the frames back; the gate may close within the
        // frame (the end of a replay).
        if (!given || (mFrameGate && !mFrameGate())) break;
    }
}

// Runs no updates, fixed steps, routines or destroys, so whatever the hooks queue for destruction
// normally waits for the next full frame.
void Runtime::StepHeld(float realSeconds) {
    Runtime* previous = sCurrent;
    sCurrent = this;
    Time::State& t = Time::state();
    t.unscaledDeltaTime = 0.0f;
    t.deltaTime = 0.0f;
    // The real clocks go on (a script's timeline, real-time waits); game time and frames stand still.
    t.unscaledTime += std::max(0.0f, realSeconds);
    if (mConfig.virtualRealtime || mConfig.fixedFrameTime > 0.0f)
        t.realtime += std::max(0.0f, realSeconds);
    else
        t.realtime = WallClock() - mStartWallClock;
    ForEachHooked(System::HOOK_BEGIN_FRAME, [](System* s) { s->BeginFrame(); });
    ForEachHooked(System::HOOK_RENDER, [](System* s) { s->Render(); });
    ForEachHooked(System::HOOK_END_FRAME, [](System* s) { s->EndFrame(); });
    sCurrent = previous;
}

void Runtime::Step(float frameSeconds) {
    Runtime* previous = sCurrent;
    sCurrent = this;
    Time::State& t = Time::state();
    const float unscaled = std::max(0.0f, frameSeconds);
    const float clamped = std::min(unscaled, t.maximumDeltaTime);
    t.frameCount += 1;
    t.unscaledDeltaTime = unscaled;
    t.unscaledTime += unscaled;
    // Clamped first, then scaled: a 0.5 second frame with a maximum of 1/3 and a scale of 0.5
    // gives about 0.167, while the unscaled delta stays 0.5.
    t.deltaTime = clamped * t.timeScale;
    t.time += t.deltaTime;
    if (mConfig.virtualRealtime || mConfig.fixedFrameTime > 0.0f)
        t.realtime += unscaled;
    else
        t.realtime = WallClock() - mStartWallClock;

    ForEachHooked(System::HOOK_BEGIN_FRAME, [](System* s) { s->BeginFrame(); });
    RunFixedSteps(t.deltaTime);
    // Comes after the fixed steps and before Update, so a component started here is updated in
    // this frame but gets its first FixedUpdate in a later one.
    StartPending();
    ForEachStarted(UPDATERS, [](Component* c) { c->Update(); });
    mRoutines->Resume(RoutineScheduler::Phase::Frame);
    ForEachHooked(System::HOOK_ANIMATE, [&t](System* s) { s->Animate(t.deltaTime, t.unscaledDeltaTime); });
    ForEachStarted(LATE_UPDATERS, [](Component* c) { c->LateUpdate(); });
    ForEachHooked(System::HOOK_RENDER, [](System* s) { s->Render(); });
    mRoutines->Resume(RoutineScheduler::Phase::EndOfFrame);
    FlushDestroys();
    mScenes->ProcessEndOfFrame();
    // A second pass, for destroys queued while the scenes were processed, so that they are done
    // before the EndFrame hooks.
    FlushDestroys();
    ForEachHooked(System::HOOK_END_FRAME, [](System* s) { s->EndFrame(); });
    sCurrent = previous;
}

void Runtime::RunFrames(int count) {
    // Counts calls of Step(), which may run several frames under a frame clock or none while the
    // gate is closed. A quit request lets the current call finish.
    for (int i = 0; i < count && !mQuitRequested; ++i)
        Step();
}

void Runtime::SendApplicationFocus(bool hasFocus) {
    // Goes by place over every component, including inactive ones. The size is read again each
    // time because a handler may add components, and removed ones show up as null.
    for (size_t i = 0; i < mLists[ALL_COMPONENTS].size(); ++i)
        if (Component* c = mLists[ALL_COMPONENTS][i]; c && c->mAwoken && !c->IsDestroying())
            c->OnApplicationFocus(hasFocus);
}

void Runtime::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < mLists[ALL_COMPONENTS].size(); ++i)
        if (Component* c = mLists[ALL_COMPONENTS][i]; c && c->mAwoken && !c->IsDestroying())
            c->OnApplicationPause(paused);
}

} // namespace Engine
