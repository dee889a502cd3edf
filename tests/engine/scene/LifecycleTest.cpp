/*
 * Checks which callbacks a component gets, and in what order, as objects are activated, disabled,
 * destroyed and stepped through frames. Recorder components append "name:Callback" entries to one
 * log owned by the fixture, and tests clear it after the preparation so that a comparison covers
 * just the action of interest. Waking and enabling are logged within the call that causes them,
 * while starting, updating and destroying wait for a frame to be stepped.
 */
#include "engine/base/Time.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Testing::Recorder;
using Strings = std::vector<std::string>;

class Lifecycle : public Testing::EngineTest {
protected:
    // The log must outlive the teardown callbacks of the scene.
    ~Lifecycle() override { runtime.scenes().UnloadEverything(); }
    // The recorders hold a pointer to it. The destructor body above runs before members are
    // destroyed, so callbacks sent by unloading still find it.
    Strings log;
    // The active state is set before the recorder is added. The other way round, the recorder of
    // an object meant to be inactive would wake at once and leave entries in the log.
    GameObject* Make(const char* name, GameObject* parent = nullptr, bool active = true) {
        GameObject* g = GameObject::Create(name, parent);
        g->SetActive(active);
        g->AddComponent<Recorder>(&log);
        return g;
    }
};

TEST_F(Lifecycle, ActiveObjectWakesAtOnceAndStartsInTheNextFrame) {
    Make("a");
    EXPECT_EQ(log, (Strings{"a:Awake", "a:OnEnable"}));
    Step();
    EXPECT_EQ(log, (Strings{"a:Awake", "a:OnEnable", "a:Start"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* g = GameObject::Create("a");
    g->SetActive(false);
    g->AddComponent<Recorder>(&log);
    Step();
    EXPECT_TRUE(log.empty());
    g->SetActive(true);
    EXPECT_EQ(log, (Strings{"a:Awake", "a:OnEnable"}));
}

TEST_F(Lifecycle, ActivatingAParentWakesTheSubtreeParentFirst) {
    GameObject* p = Make("p", nullptr, false);
    // This child is active itself and is held back just by its parent, so it wakes along with it.
    // The next one is switched off on its own account and stays asleep.
    Make("c", p);
    GameObject* hidden = Make("h", p, false);
    EXPECT_TRUE(log.empty());
    p->SetActive(true);
    EXPECT_EQ(log, (Strings{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
    EXPECT_FALSE(hidden->activeInHierarchy());
    log.clear();
    p->SetActive(false);
    EXPECT_EQ(log, (Strings{"p:OnDisable", "c:OnDisable"}));
    log.clear();
    p->SetActive(true);
    EXPECT_EQ(log, (Strings{"p:OnEnable", "c:OnEnable"})) << "Awake runs only once";
}

TEST_F(Lifecycle, DeactivatingDuringUpdateStopsLaterCallbacksThatFrame) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Step();
    // The first object was added first, so its Update runs before that of the second one and can
    // still prevent it in the same frame.
    a->GetComponent<Recorder>()->onUpdate = [&] { b->SetActive(false); };
    // Without this, an Update or LateUpdate that came in spite of the deactivation would leave no
    // trace.
    b->GetComponent<Recorder>()->recordUpdates = true;
    log.clear();
    runtime.Step(0.0f); // no fixed step in this frame
    EXPECT_EQ(log, (Strings{"b:OnDisable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndDisablesFirst) {
    GameObject* p = Make("p");
    Make("c", p);
    Step();
    log.clear();
    Ref<GameObject> ref(p);
    Object::Destroy(p);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    Step();
    EXPECT_FALSE(ref);
    // The disabling goes through the whole subtree before the first OnDestroy, so no object is
    // destroyed while a relative in the subtree is still enabled.
    EXPECT_EQ(log, (Strings{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
    GameObject* g = Make("g");
    Step();
    log.clear();
    // A Ref can be asked after the destroy, when a plain pointer to the component would dangle.
    // The pointer to the object stays good, since just the component goes.
    Ref<Recorder> r(g->GetComponent<Recorder>());
    Object::Destroy(r.get());
    Step();
    EXPECT_FALSE(r);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(log, (Strings{"g:OnDisable", "g:OnDestroy"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* g = Make("g");
    Step();
    Recorder* added = nullptr;
    g->GetComponent<Recorder>()->onUpdate = [&] {
        // The callback runs in later frames too; the check keeps it from adding another component
        // in each of them.
        if (!added) {
            // The label takes the place of the object's name in the entries, which tells this
            // recorder from the first one on the same object.
            added = g->AddComponent<Recorder>(&log, "new");
            added->recordUpdates = true;
        }
    };
    log.clear();
    Step();
    // It wakes inside the Update that adds it, but gets no LateUpdate in that frame although one
    // was still to come: updates wait until it has started.
    EXPECT_EQ(log, (Strings{"new:Awake", "new:OnEnable"}));
    log.clear();
    Step();
    EXPECT_EQ(log, (Strings{"new:Start", "new:Update", "new:LateUpdate"}));
}

TEST_F(Lifecycle, FrameOrderWithFixedSteps) {
    GameObject* g = Make("g");
    g->GetComponent<Recorder>()->recordUpdates = true;
    // Runs Start without adding time. An ordinary step of 1/60 s would leave about 0.0167 s
    // waiting, and with the 0.045 s below that makes 0.0617 s, enough for a third fixed step.
    runtime.Step(0.0f);
    log.clear();
    runtime.Step(0.045f); // two fixed steps of 0.02 (plus the remainder carried over)
    EXPECT_EQ(log, (Strings{"g:FixedUpdate", "g:FixedUpdate", "g:Update", "g:LateUpdate"}));
}

TEST_F(Lifecycle, TimeScaleZeroStopsFixedStepsButNotFrames) {
    GameObject* g = Make("g");
    g->GetComponent<Recorder>()->recordUpdates = true;
    Step();
    Time::SetTimeScale(0.0f);
    log.clear();
    float before = Time::time();
    Step(3);
    EXPECT_EQ(log,
              (Strings{"g:Update", "g:LateUpdate", "g:Update", "g:LateUpdate", "g:Update", "g:LateUpdate"}));
    // Exact equality is meant: at scale zero the three frames add nothing to game time.
    EXPECT_EQ(Time::time(), before);
    EXPECT_GT(Time::unscaledTime(), 0.0f);
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdatesButStaysAwake) {
    GameObject* g = Make("g");
    Recorder* r = g->GetComponent<Recorder>();
    r->recordUpdates = true;
    // Disabled before its first frame, so Start is held back along with the updates and is missing
    // from the expected log.
    r->SetEnabled(false);
    Step(2);
    EXPECT_EQ(log, (Strings{"g:Awake", "g:OnEnable", "g:OnDisable"}));
}

TEST_F(Lifecycle, ComponentsThatWaitInactiveStartAndUpdateWhenTheyComeBack) {
    // The order of these three lines sets the order in which their updates are expected further
    // down, whatever the order in which they wake.
    GameObject* sleeper = Make("s", nullptr, false);
    GameObject* pooled = Make("p");
    GameObject* late = Make("l", nullptr, false);
    for (GameObject* g : {sleeper, pooled, late})
        g->GetComponent<Recorder>()->recordUpdates = true;
    Step(3);
    pooled->SetActive(false);
    Step(3);
    log.clear();
    // Woken long after it was added, re-enabled after a rest, and switched on by an earlier updater
    // within the frame's walk: each takes its callbacks as if it had never been away.
    sleeper->SetActive(true);
    pooled->SetActive(true);
    pooled->GetComponent<Recorder>()->onUpdate = [&] { late->SetActive(true); };
    auto frameLog = [&] {
        Step();
        // Frames of 1/60 s do not line up with fixed steps of 0.02 s, so some frames have a fixed
        // step and others have none. Removing those entries leaves a log that does not depend on
        // the count of frames before.
        std::erase_if(log, [](const std::string& e) { return e.ends_with("FixedUpdate"); });
        return log;
    };
    // The first three entries come from the activations above, before the frame. The pooled object
    // has no Start because it had started before its rest. The last object wakes during the walk
    // but, not being started, gets neither Update nor LateUpdate in this frame.
    EXPECT_EQ(frameLog(), (Strings{"s:Awake", "s:OnEnable", "p:OnEnable", "s:Start", "s:Update", "p:Update",
                                   "l:Awake", "l:OnEnable", "s:LateUpdate", "p:LateUpdate"}));
    log.clear();
    pooled->GetComponent<Recorder>()->onUpdate = nullptr;
    // Start comes before the first Update of the frame, and the newcomer takes its place by when
    // it was added, third in both walks.
    EXPECT_EQ(frameLog(), (Strings{"l:Start", "s:Update", "p:Update", "l:Update", "s:LateUpdate",
                                   "p:LateUpdate", "l:LateUpdate"}));
}

TEST_F(Lifecycle, FocusAndPauseReachEveryWokenComponent) {
    struct Listener : Component {
        // Set after AddComponent has returned, by which time an active object has already woken;
        // that works because the pointer is used just in the two callbacks below.
        std::vector<std::string>* out = nullptr;
        void OnApplicationFocus(bool f) override {
            out->push_back(gameObject()->name() + (f ? ":focus" : ":blur"));
        }
        void OnApplicationPause(bool p) override {
            out->push_back(gameObject()->name() + (p ? ":pause" : ":resume"));
        }
    };
    GameObject* active = GameObject::Create("active");
    active->AddComponent<Listener>()->out = &log;
    GameObject* disabled = GameObject::Create("disabled");
    auto* d = disabled->AddComponent<Listener>();
    d->out = &log;
    // It woke when it was added, so being disabled later does not cut it off from these callbacks,
    // unlike from updates.
    d->SetEnabled(false);
    GameObject* never = GameObject::Create("never");
    never->SetActive(false);
    never->AddComponent<Listener>()->out = &log; // never woke: nothing to save yet
    runtime.SendApplicationFocus(false);
    runtime.SendApplicationPause(true);
    // No frame has been stepped, so having woken is enough and having started is not needed.
    EXPECT_EQ(log, (Strings{"active:blur", "disabled:blur", "active:pause", "disabled:pause"}));
}
