// The runtime visits, for each frame hook, only the components whose type overrides it: these tests
// mix types with different overrides and check that every hook still reaches the right components,
// in the order they were added, through enabling, destroying and adding during a frame.
#include "engine/base/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Testing::Recorder;
using Strings = std::vector<std::string>;

namespace {

// Each overrides only the hooks its name says and logs "object:Hook".
class Logging : public Component {
public:
    explicit Logging(Strings* log) : mLog(log) {}

protected:
    void Note(const char* hook) { mLog->push_back(gameObject()->name() + ":" + hook); }

private:
    Strings* mLog;
};

class UpdateOnly : public Logging {
public:
    using Logging::Logging;
    void Update() override { Note("Update"); }
};

class FixedOnly : public Logging {
public:
    using Logging::Logging;
    void FixedUpdate() override { Note("FixedUpdate"); }
};

class LateOnly : public Logging {
public:
    using Logging::Logging;
    void LateUpdate() override { Note("LateUpdate"); }
};

// Gets its Update from the class between it and Component, not from Component.
class InheritedUpdate final : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;
};

// Overrides Update privately: the runtime still calls it through the base.
class PrivateUpdate : public Logging {
public:
    using Logging::Logging;

private:
    void Update() override { Note("Update"); }
};

// Keeps its Update protected, as many behaviours do, and a private LateUpdate: both still called.
class HiddenHooks : public Logging {
public:
    using Logging::Logging;

protected:
    void Update() override { Note("Update"); }

private:
    void LateUpdate() override { Note("LateUpdate"); }
};

// A protected override one level down from the class that is added.
class InheritedProtectedUpdate : public HiddenHooks {
public:
    using HiddenHooks::HiddenHooks;
};

class FrameHooks : public Testing::EngineTest {
protected:
    Strings log;
    template <typename T> T* Make(const char* name) {
        return GameObject::Create(name)->AddComponent<T>(&log);
    }
    /// One frame of exactly one fixed step.
    void StepWithOneFixedStep() { runtime.Step(Time::fixedDeltaTime()); }
};

} // namespace

TEST_F(FrameHooks, EachHookReachesTheComponentsThatOverrideItInTheOrderTheyWereAdded) {
    Make<LateOnly>("late");
    Make<UpdateOnly>("update");
    GameObject::Create("all")->AddComponent<Recorder>(&log)->recordUpdates = true;
    Make<FixedOnly>("fixed");
    Make<InheritedUpdate>("inherited");
    Make<PrivateUpdate>("private");
    Make<HiddenHooks>("hidden");
    Make<InheritedProtectedUpdate>("hidden2");
    runtime.Step(0.0f); // Start
    log.clear();
    StepWithOneFixedStep();
    EXPECT_EQ(log, (Strings{"all:FixedUpdate", "fixed:FixedUpdate", "update:Update", "all:Update",
                            "inherited:Update", "private:Update", "hidden:Update", "hidden2:Update",
                            "late:LateUpdate", "all:LateUpdate", "hidden:LateUpdate", "hidden2:LateUpdate"}));
}

TEST_F(FrameHooks, DisablingTakesAComponentOutOfEveryHookUntilItIsEnabledAgain) {
    UpdateOnly* update = Make<UpdateOnly>("update");
    FixedOnly* fixed = Make<FixedOnly>("fixed");
    LateOnly* late = Make<LateOnly>("late");
    runtime.Step(0.0f);
    log.clear();
    update->SetEnabled(false);
    fixed->gameObject()->SetActive(false);
    late->SetEnabled(false);
    StepWithOneFixedStep();
    EXPECT_TRUE(log.empty());
    update->SetEnabled(true);
    fixed->gameObject()->SetActive(true);
    late->SetEnabled(true);
    StepWithOneFixedStep();
    EXPECT_EQ(log, (Strings{"fixed:FixedUpdate", "update:Update", "late:LateUpdate"}));
}

// Destroys are compacted out of the lists at the end of a frame; a later destroy must still find the
// component's new place in each list, and the survivors must keep their updates and their order.
TEST_F(FrameHooks, DestroyedComponentsLeaveEveryListAndTheOthersKeepTheirPlaces) {
    std::vector<GameObject*> objects;
    for (const char* name : {"a", "b", "c", "d"}) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<UpdateOnly>(&log);
        g->AddComponent<LateOnly>(&log);
        objects.push_back(g);
    }
    runtime.Step(0.0f);
    Object::Destroy(objects[1]);
    runtime.Step(0.0f);
    Object::Destroy(objects[3]->GetComponent<UpdateOnly>());
    runtime.Step(0.0f);
    Object::Destroy(objects[2]);
    runtime.Step(0.0f);
    log.clear();
    runtime.Step(0.0f);
    EXPECT_EQ(log, (Strings{"a:Update", "a:LateUpdate", "d:LateUpdate"}));
}

TEST_F(FrameHooks, AComponentAddedDuringUpdateGetsItsHooksFromTheNextFrame) {
    GameObject* host = GameObject::Create("host");
    Recorder* adder = host->AddComponent<Recorder>(&log);
    runtime.Step(0.0f);
    log.clear();
    LateOnly* added = nullptr;
    adder->onUpdate = [&] {
        if (!added) added = GameObject::Create("added")->AddComponent<LateOnly>(&log);
    };
    StepWithOneFixedStep();
    EXPECT_TRUE(log.empty()) << "not started yet, so no LateUpdate in the frame it was added";
    StepWithOneFixedStep();
    EXPECT_EQ(log, (Strings{"added:LateUpdate"}));
}

// The lists a type lands in: only the hooks it overrides, seen through protected access; what cannot
// be seen (private overrides) is kept, so that it is still called.
TEST(FrameHookClassification, ATypeIsListedForTheHooksItOverrides) {
    using C = Component;
    EXPECT_EQ(C::FrameHooksOf<UpdateOnly>(), C::HOOK_UPDATE);
    EXPECT_EQ(C::FrameHooksOf<FixedOnly>(), C::HOOK_FIXED_UPDATE);
    EXPECT_EQ(C::FrameHooksOf<LateOnly>(), C::HOOK_LATE_UPDATE);
    EXPECT_EQ(C::FrameHooksOf<InheritedUpdate>(), C::HOOK_UPDATE) << "final, inherited public override";
    EXPECT_EQ(C::FrameHooksOf<HiddenHooks>(), C::HOOK_UPDATE | C::HOOK_LATE_UPDATE);
    EXPECT_EQ(C::FrameHooksOf<InheritedProtectedUpdate>(), C::HOOK_UPDATE | C::HOOK_LATE_UPDATE);
    EXPECT_EQ(C::FrameHooksOf<PrivateUpdate>(), C::HOOK_UPDATE) << "kept: a private override cannot be seen";
    EXPECT_EQ(C::FrameHooksOf<Logging>(), 0) << "no hooks at all";
}
