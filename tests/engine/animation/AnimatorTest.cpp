// Animator behaviour: event timing, Play restart versus continue, the default state on enable, handlers
// that change the animator from inside an event, property bindings, parameters and transitions.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/NamedHandler.h"
#include "support/EngineFixture.h"
#include <functional>

using namespace Engine;
using Strings = std::vector<std::string>;

namespace {

/// Records every named handler call as "Handler@frame" (with the argument, if any) and exposes float
/// properties the way visual components do.
class Receiver : public Component {
public:
    // The log is borrowed, so it must outlive the component. Each handler name is bound in its own
    // lambda, which lets one Note method record them all.
    explicit Receiver(Strings* log) : mLog(log) {
        for (const char* handler : {"Start", "Mid", "End", "Evt_Done", "After", "Arg"})
            RegisterHandler(handler, [this, handler](const MessageArg& arg) { Note(handler, arg); });
        RegisterFloatProperty(
            "alpha", [this] { return alpha; }, [this](float v) { alpha = v; });
        RegisterFloatProperty(
            "color.a", [this] { return colorA; }, [this](float v) { colorA = v; });
    }
    // -1 lies outside the values the curves here produce, so a property that no curve has written
    // is easy to tell.
    float alpha = -1.0f;
    float colorA = -1.0f;
    /// Runs after a handler call is recorded.
    std::function<void(const std::string&)> onEvent;

private:
    void Note(const std::string& handler, const MessageArg& arg) {
        std::string entry = handler;
        if (auto* s = std::get_if<std::string>(&arg.value)) entry += "(" + *s + ")";
        // std::to_string(2.5f) gives "2.500000"; four characters keep it at "2.50".
        if (auto* f = std::get_if<float>(&arg.value)) entry += "(" + std::to_string(*f).substr(0, 4) + ")";
        if (auto* i = std::get_if<int>(&arg.value)) entry += "(" + std::to_string(*i) + ")";
        mLog->push_back(entry + "@" + std::to_string(Time::frameCount()));
        // Last, so the entry is already recorded when the hook deactivates or destroys this very
        // object.
        if (onEvent) onEvent(handler);
    }
    Strings* mLog;
};

/// A second component with a "color.a" of its own, to tell binding targets apart.
class Tinted : public Component {
public:
    Tinted() {
        RegisterFloatProperty(
            "color.a", [this] { return colorA; }, [this](float v) { colorA = v; });
    }
    float colorA = -1.0f;
};

/// Handlers registered under their own method names, with and without an argument.
class Piece : public Component {
public:
    Piece() {
        ENGINE_HANDLER(Evt_AnimOutComplete);
        ENGINE_HANDLER(AnimEvent_Label);
        ENGINE_HANDLER(AnimEvent_Count);
    }
    void Evt_AnimOutComplete() { calls.push_back("out"); }
    void AnimEvent_Label(const std::string& label) { calls.push_back("label " + label); }
    void AnimEvent_Count(int n) { calls.push_back("count " + std::to_string(n)); }
    Strings calls;
};

// Counts the OnDisable calls, to show that an active-flag curve that stays at 0 switches its
// object off once rather than every frame.
class DisableCounter : public Component {
public:
    void OnDisable() override { ++disables; }
    int disables = 0;
};

/// Events at the start, the middle and the end of a clip.
AnimationClip ThreeEvents(float length, bool loop) {
    AnimationClip clip("Three");
    clip.SetLength(length).SetLoop(loop).StartEvent("Start").Event(length / 2, "Mid").EndEvent("End");
    return clip;
}

class AnimatorFixture : public Testing::EngineTest {
protected:
    Strings log;
    GameObject* object = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;

    // Creates an object with a Receiver and an Animator and points the fixture's members at them.
    // A second call redirects those members to the new object, while the first stays in the scene.
    // The controller is set last, with the Receiver already in place.
    Animator* Make(AnimatorController controller, const char* name = "animated") {
        object = GameObject::Create(name);
        receiver = object->AddComponent<Receiver>(&log);
        animator = object->AddComponent<Animator>();
        animator->SetController(std::move(controller));
        return animator;
    }
    void StepBy(float seconds, int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(seconds);
    }
};

} // namespace

// One row of the event timing table: frame is the step length in seconds, frames the number of
// steps, and expected the complete log, so an extra or repeated event fails the test as well as a
// missing one.
struct EventTimingCase {
    const char* name;
    float frame;
    int frames;
    float length;
    bool loop;
    float speed;
    AnimatorUpdateMode mode;
    float timeScale;
    Strings expected;
};

// GoogleTest finds this by name and prints the case name in failures instead of the raw bytes of
// the struct.
void PrintTo(const EventTimingCase& c, std::ostream* os) {
    *os << c.name;
}

class EventTiming : public AnimatorFixture, public ::testing::WithParamInterface<EventTimingCase> {};

TEST_P(EventTiming, EventsFireOnceEachInTimeOrderAsTheStatePassesThem) {
    const EventTimingCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    Make(AnimatorController{}.AddState("S", ThreeEvents(c.length, c.loop)));
    animator->speed = c.speed;
    animator->updateMode = c.mode;
    StepBy(c.frame, c.frames);
    EXPECT_EQ(log, c.expected);
}

// Frame sizes and times are binary fractions so that "passes" is exact: an event at the end of a
// frame's window fires in that frame.
constexpr auto Scaled = AnimatorUpdateMode::Normal;
constexpr auto Unscaled = AnimatorUpdateMode::UnscaledTime;
// A clip of 0.125 s lasts 8 frames of 1/64 s, so Mid at 0.0625 s fires in frame 4 and End in frame
// 8; speed 2 halves both. While time stands still, even Start at time 0 stays silent. With 1/32 s
// frames a loop takes 4 frames, and the End of one cycle shares its frame with the Start of the
// next. One frame of 0.3125 s covers 2.5 cycles: two full sets, then Start and Mid. A looping clip
// of length 0 fires its set once, not endlessly.
INSTANTIATE_TEST_SUITE_P(
    Animator, EventTiming,
    ::testing::Values(
        EventTimingCase{"OneFrameAtATime",
                        1.0f / 64,
                        12,
                        0.125f,
                        false,
                        1.0f,
                        Scaled,
                        1.0f,
                        {"Start@1", "Mid@4", "End@8"}},
        EventTimingCase{
            "LongFramePassesAll", 0.25f, 3, 0.125f, false, 1.0f, Scaled, 1.0f, {"Start@1", "Mid@1", "End@1"}},
        EventTimingCase{
            "SpeedTwo", 1.0f / 64, 6, 0.125f, false, 2.0f, Scaled, 1.0f, {"Start@1", "Mid@2", "End@4"}},
        EventTimingCase{"Paused", 1.0f / 64, 12, 0.125f, false, 0.0f, Scaled, 1.0f, {}},
        EventTimingCase{
            "ScaledStandsStillAtTimeScaleZero", 1.0f / 64, 12, 0.125f, false, 1.0f, Scaled, 0.0f, {}},
        EventTimingCase{"UnscaledRunsAtTimeScaleZero",
                        1.0f / 64,
                        12,
                        0.125f,
                        false,
                        1.0f,
                        Unscaled,
                        0.0f,
                        {"Start@1", "Mid@4", "End@8"}},
        EventTimingCase{"LoopFiresEveryCycle",
                        1.0f / 32,
                        10,
                        0.125f,
                        true,
                        1.0f,
                        Scaled,
                        1.0f,
                        {"Start@1", "Mid@2", "End@4", "Start@4", "Mid@6", "End@8", "Start@8", "Mid@10"}},
        EventTimingCase{"LongFrameOverSeveralCycles",
                        0.3125f,
                        1,
                        0.125f,
                        true,
                        1.0f,
                        Scaled,
                        1.0f,
                        {"Start@1", "Mid@1", "End@1", "Start@1", "Mid@1", "End@1", "Start@1", "Mid@1"}},
        EventTimingCase{"ZeroLengthLoopFiresOnceInOrder",
                        1.0f / 64,
                        5,
                        0.0f,
                        true,
                        1.0f,
                        Scaled,
                        1.0f,
                        {"Start@1", "Mid@1", "End@1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorFixture, EventArgumentsReachTheHandler) {
    AnimationClip clip("Args");
    // All three events share time 0 and fire in the order they were added, each with its own
    // argument type.
    clip.Event(0.0f, "Arg", "label").Event(0.0f, "Arg", 2.5f).Event(0.0f, "Arg", 7);
    Make(AnimatorController{}.AddState("S", clip));
    Step();
    EXPECT_EQ(log, (Strings{"Arg(label)@1", "Arg(2.50)@1", "Arg(7)@1"}));
}

// The clip has no length of its own set, so the end event falls in the first frame too, after the
// two events at time 0.
TEST_F(AnimatorFixture, HandlersRegisteredUnderTheirMethodNamesReceiveTheArgument) {
    AnimationClip clip("Piece");
    clip.Event(0.0f, "AnimEvent_Label", "shown")
        .Event(0.0f, "AnimEvent_Count", 3.0f)
        .EndEvent("Evt_AnimOutComplete");
    Make(AnimatorController{}.AddState("S", clip));
    Piece* piece = object->AddComponent<Piece>();
    Step();
    EXPECT_EQ(piece->calls, (Strings{"label shown", "count 3", "out"}));
}

// Two animators play the same clip, which names the missing handler twice and loops ten times in
// 20 frames of 1/16 s. One error is still all that is expected, and it names the first object.
TEST_F(AnimatorFixture, MissingReceiverIsLoggedOncePerClipAndEventName) {
    auto clip = std::make_shared<AnimationClip>("Loop");
    clip->SetLength(0.125f).SetLoop().StartEvent("Evt_Nobody").EndEvent("Evt_Nobody");
    AnimatorController controller;
    controller.AddState("S", std::shared_ptr<const AnimationClip>(clip));
    LogCapture capture;
    Make(controller, "first");
    Make(controller, "second");
    StepBy(1.0f / 16, 20);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Evt_Nobody"), 1);
    EXPECT_TRUE(capture.Contains("Animation event 'Evt_Nobody' of clip 'Loop' has no receiver on 'first'"));
}

// Both curves run over 1 s, so each 0.25 s step moves alpha by 0.25. Play goes back to 0 even for
// the running state; PlayOrContinue restarts only when the state is another one or has finished.
TEST_F(AnimatorFixture, PlayRestartsTheStateAndPlayOrContinueKeepsItsTime) {
    AnimatorController controller;
    controller.AddState("Idle", AnimationClip("Idle").Float("", "alpha", AnimationCurve::Linear(0, 0, 1, 1)));
    controller.AddState("Fade", AnimationClip("Fade").Float("", "alpha", AnimationCurve::Linear(0, 1, 1, 0)));
    Make(controller);
    StepBy(0.25f, 2);
    EXPECT_FLOAT_EQ(receiver->alpha, 0.5f);

    animator->PlayOrContinue("Idle");
    StepBy(0.25f, 1);
    EXPECT_FLOAT_EQ(receiver->alpha, 0.75f) << "already playing: the time goes on";

    static constexpr int IDLE = Animator::StringToHash("Idle");
    animator->Play(IDLE);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
    StepBy(0.25f, 1);
    EXPECT_FLOAT_EQ(receiver->alpha, 0.25f) << "Play by id starts the state again from 0";

    animator->PlayOrContinue("Fade");
    StepBy(0.25f, 1);
    EXPECT_TRUE(animator->IsInState("Fade"));
    EXPECT_FLOAT_EQ(receiver->alpha, 0.75f) << "another state starts from its beginning";

    StepBy(0.25f, 3);
    // Fade has now run 4 * 0.25 = 1 s, its whole length, so there is nothing left to continue.
    animator->PlayOrContinue("Fade");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f) << "a finished one-shot state starts over";

    LogCapture capture;
    animator->Play("Missing");
    EXPECT_TRUE(animator->IsInState("Fade"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "has no state"), 1);
}

// Idle is the default through SetDefaultState although Other was added first. Each way of
// switching off and on, through the object, its parent or the component, has to bring the animator
// back to Idle at time 0.
TEST_F(AnimatorFixture, EnablingRestartsTheDefaultState) {
    AnimatorController controller;
    controller.AddState("Other", ThreeEvents(1.0f, false));
    controller.AddState("Idle", AnimationClip("Idle").StartEvent("Start").SetLength(1.0f));
    controller.SetDefaultState("Idle");
    GameObject* parent = GameObject::Create("parent");
    Make(controller);
    object->SetParent(parent);
    Step();
    EXPECT_EQ(log, (Strings{"Start@1"}));

    const std::function<void()> offAndOn[] = {
        [&] {
            object->SetActive(false);
            object->SetActive(true);
        },
        [&] {
            parent->SetActive(false);
            parent->SetActive(true);
        },
        [&] {
            animator->SetEnabled(false);
            animator->SetEnabled(true);
        },
    };
    for (const auto& toggle : offAndOn) {
        // Moves away from the default state first and empties the log, so that the Start seen
        // after the toggle can only come from the restart.
        animator->Play("Other");
        StepBy(0.25f, 1);
        log.clear();
        toggle();
        // Checked before the next step: the restart takes place on enabling, while its Start event
        // waits for the following frame.
        EXPECT_TRUE(animator->IsInState("Idle"));
        EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
        Step();
        EXPECT_EQ(log, (Strings{"Start@" + std::to_string(Time::frameCount())}));
    }
}

// Frame 1 brings the time to 1/32, and the eight paused frames 2 to 9 leave it there. After that,
// frame 10 reaches 2/32 and fires Mid, and frame 12 reaches 4/32, which fires End and meets the
// exit time 1 that leads to B.
TEST_F(AnimatorFixture, PausedAnimatorHoldsItsStateAndTime) {
    AnimatorController c;
    c.AddState("A", ThreeEvents(0.125f, false));
    c.AddState("B", AnimationClip("B"));
    c.AddTransition("A", "B").ExitTime(1.0f);
    Make(c);
    StepBy(1.0f / 32, 1);
    animator->paused = true;
    StepBy(1.0f / 32, 8);
    EXPECT_EQ(log, (Strings{"Start@1"}));
    EXPECT_TRUE(animator->IsInState("A"));
    EXPECT_FLOAT_EQ(animator->stateTime(), 1.0f / 32);
    animator->paused = false;
    StepBy(1.0f / 32, 3);
    EXPECT_EQ(log, (Strings{"Start@1", "Mid@10", "End@12"}));
    EXPECT_TRUE(animator->IsInState("B"));
}

// Tries both halves: a disabled component on an active object, then an enabled one on an inactive
// object. Either must be enough to keep the animator from advancing, and the final count of 0
// shows that the system does not list it.
TEST_F(AnimatorFixture, DisabledOrInactiveAnimatorsDoNotAdvance) {
    Make(AnimatorController{}.AddState("S", ThreeEvents(0.125f, false)));
    animator->SetEnabled(false);
    StepBy(0.25f, 2);
    object->SetActive(false);
    animator->SetEnabled(true);
    StepBy(0.25f, 2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(runtime.GetSystem<AnimatorSystem>().animatorCount(), 0);
}

// Evt_Done and After both lie at the end, 0.125 s, which one 1/8 s step reaches. The handler plays
// Next between them, so After must not follow. Next shows its first value 0.5 at once, but its
// Start event waits for frame 2.
TEST_F(AnimatorFixture, HandlerThatPlaysAnotherStateEndsTheOldStatesEvents) {
    AnimatorController controller;
    controller.AddState("Out", AnimationClip("Out").SetLength(0.125f).EndEvent("Evt_Done").EndEvent("After"));
    controller.AddState("Next", AnimationClip("Next")
                                    .Float("", "alpha", AnimationCurve::Linear(0, 0.5f, 1, 1))
                                    .StartEvent("Start")
                                    .SetLength(1.0f));
    Make(controller);
    receiver->onEvent = [&](const std::string& h) {
        if (h == "Evt_Done") animator->Play("Next");
    };
    StepBy(1.0f / 8, 1);
    EXPECT_EQ(log, (Strings{"Evt_Done@1"})) << "the rest of the old state's events are dropped";
    EXPECT_TRUE(animator->IsInState("Next"));
    EXPECT_FLOAT_EQ(receiver->alpha, 0.5f) << "the new state shows its first pose in the same frame";
    StepBy(1.0f / 8, 1);
    EXPECT_EQ(log, (Strings{"Evt_Done@1", "Start@2"}));
}

// Evt_Done switches the object off in the first part and destroys it in the second, each time from
// inside the event's own call. After, at the same time, must not fire, and the second step adds
// nothing. Frames 1 and 2 belong to the first part, hence Evt_Done@3.
TEST_F(AnimatorFixture, HandlerMayDeactivateOrDestroyTheAnimatorsObject) {
    AnimatorController controller;
    controller.AddState("Out", AnimationClip("Out").SetLength(0.125f).EndEvent("Evt_Done").EndEvent("After"));
    Make(controller);
    receiver->onEvent = [&](const std::string&) { object->SetActive(false); };
    StepBy(0.25f, 2);
    EXPECT_EQ(log, (Strings{"Evt_Done@1"}));
    EXPECT_EQ(runtime.GetSystem<AnimatorSystem>().animatorCount(), 0);

    GameObject* second = Make(controller, "second")->gameObject();
    Ref<GameObject> ref(second);
    receiver->onEvent = [second](const std::string&) { Object::Destroy(second); };
    log.clear();
    StepBy(0.25f, 2);
    EXPECT_EQ(log, (Strings{"Evt_Done@3"}));
    EXPECT_FALSE(ref);
}

// The line runs from 0 to 4 over 1 s, so every transform curve gives 4t: 1 after 0.25 s and 3
// after 0.75 s. RotationZ is read back as the z Euler angle.
TEST_F(AnimatorFixture, CurvesDriveTransformActiveFlagAndRegisteredProperties) {
    AnimationClip clip("Everything");
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 4);
    for (AnimatedProperty p :
         {AnimatedProperty::LocalPositionX, AnimatedProperty::LocalPositionY,
          AnimatedProperty::LocalPositionZ, AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY,
          AnimatedProperty::LocalScaleZ, AnimatedProperty::RotationZ})
        clip.Curve("arm/hand", p, line);
    clip.Active("arm/flag", AnimationCurve::Stepped({{0, 1}, {0.5f, 0}, {1, 0}}));
    clip.Float("arm/hand", "alpha", AnimationCurve::Linear(0, 1, 1, 0));
    // Receiver on the same object also has a "color.a" and is added first, so only the type
    // argument picks Tinted.
    clip.Float<Tinted>("arm/hand", "color.a", AnimationCurve::Constant(0, 1, 0.25f));
    clip.Alpha("", AnimationCurve::Constant(0, 1, 0.75f));
    Make(AnimatorController{}.AddState("S", clip));
    // The children are made after the controller is set but before the first step, and the curves
    // still find them by path.
    GameObject* arm = GameObject::Create("arm", object);
    GameObject* hand = GameObject::Create("hand", arm);
    GameObject* flag = GameObject::Create("flag", arm);
    Receiver* handReceiver = hand->AddComponent<Receiver>(&log);
    Tinted* tinted = hand->AddComponent<Tinted>();
    auto* flagWatch = flag->AddComponent<DisableCounter>();

    StepBy(0.25f, 1);
    const Transform& t = hand->transform();
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(t.localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(t.localPosition().z, 1.0f);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(t.localScale().z, 1.0f);
    EXPECT_NEAR(t.localEulerAngles().z, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(handReceiver->alpha, 0.75f);
    EXPECT_FLOAT_EQ(tinted->colorA, 0.25f) << "the typed curve binds to the Tinted component";
    EXPECT_FLOAT_EQ(handReceiver->colorA, -1.0f) << "and leaves the other component alone";
    EXPECT_FLOAT_EQ(receiver->colorA, 0.75f) << "an empty path is the animator's own object";
    EXPECT_TRUE(flag->activeSelf());

    // The time passes 0.5 and 0.75. The stepped curve is 0 at both, yet the flag object is
    // disabled just once.
    StepBy(0.5f / 2, 2);
    EXPECT_FLOAT_EQ(t.localPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(t.localScale().y, 3.0f);
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_EQ(flagWatch->disables, 1);
}

TEST_F(AnimatorFixture, BindingsAreFoundOnceUntilRebind) {
    Make(AnimatorController{}.AddState("S",
                                       AnimationClip("Move").Curve("child", AnimatedProperty::LocalPositionX,
                                                                   AnimationCurve::Linear(0, 0, 1, 1))));
    GameObject* child = GameObject::Create("child", object);
    StepBy(0.25f, 1);
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, 0.25f);

    child->SetName("renamed");
    StepBy(0.25f, 1);
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, 0.5f)
        << "the bound object is kept, not searched again";

    LogCapture capture;
    // Rebind looks up "child" again, which the rename has hidden. The curve then has no target:
    // one warning, and x stays at 0.5 while the state's time runs on to 0.75.
    animator->Rebind();
    StepBy(0.25f, 1);
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, 0.5f);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "finds no object at 'child'"), 1);

    Object::Destroy(child);
    GameObject* replacement = GameObject::Create("child", object);
    Step();
    animator->Rebind();
    StepBy(0.25f, 1);
    // Rebind keeps the state's time, which was 0.75 s before the replacement was made, so its x
    // must come out above that.
    EXPECT_GT(replacement->transform().localPosition().x, 0.75f);
}

// Early can bind at once because its object exists; Late has no object yet and must be passed over
// without a warning. Playing each state afterwards tells the two apart, since the rename makes a
// fresh search for Early fail.
TEST_F(AnimatorFixture, BindAllBindsEveryCompleteStateNowAndLeavesTheRestToTheirFirstPlay) {
    AnimatorController c;
    c.AddState("Early", AnimationClip("Early").Curve("early", AnimatedProperty::LocalPositionX,
                                                     AnimationCurve::Linear(0, 0, 1, 1)));
    c.AddState("Late", AnimationClip("Late").Curve("late", AnimatedProperty::LocalPositionY,
                                                   AnimationCurve::Linear(0, 0, 1, 1)));
    Make(std::move(c));
    GameObject* early = GameObject::Create("early", object);
    LogCapture capture;
    animator->BindAll();
    EXPECT_EQ(capture.Count(LogLevel::Warning, "finds no object"), 0) << "a missing target is no error yet";

    early->SetName("renamed"); // only a binding made before this can still reach it
    GameObject* late = GameObject::Create("late", object);
    animator->Play("Late");
    StepBy(0.25f, 1);
    EXPECT_FLOAT_EQ(late->transform().localPosition().y, 0.25f) << "bound on its first play";
    animator->Play("Early");
    StepBy(0.25f, 1);
    EXPECT_FLOAT_EQ(early->transform().localPosition().x, 0.25f) << "bound when BindAll ran";
    EXPECT_EQ(capture.Count(LogLevel::Warning, "finds no object"), 0);
}

// The warning appears once in three frames, and the alpha curve listed after the failed one still
// writes 0.5.
TEST_F(AnimatorFixture, MissingFloatPropertyIsReportedAndOtherCurvesStillPlay) {
    LogCapture capture;
    AnimationClip clip("Partial");
    clip.Float("", "intensity", AnimationCurve::Constant(0, 1, 2.0f));
    clip.Float("", "alpha", AnimationCurve::Constant(0, 1, 0.5f));
    Make(AnimatorController{}.AddState("S", clip));
    StepBy(0.25f, 3);
    EXPECT_FLOAT_EQ(receiver->alpha, 0.5f);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "finds no float property 'intensity' on 'animated'"), 1);
}

// Each step is 0.125 s, a quarter of each clip's 0.5 s. The first trigger enters Jump in frame 2,
// and Jump leaves through exit time 1 in frame 6, because grounded starts as true and blocks the
// way to Fall.
TEST_F(AnimatorFixture, ParametersDriveTransitions) {
    AnimatorController c;
    c.AddState("Idle", AnimationClip("Idle").SetLength(0.5f).SetLoop());
    c.AddState("Jump", AnimationClip("Jump").SetLength(0.5f).StartEvent("Start"));
    c.AddState("Fall", AnimationClip("Fall").SetLength(0.5f));
    c.AddState("Dead", AnimationClip("Dead").SetLength(0.5f));
    c.AddParameter("jump", AnimatorParameterType::Trigger);
    c.AddParameter("grounded", AnimatorParameterType::Bool, 1.0f);
    c.AddParameter("height", AnimatorParameterType::Float);
    c.AddParameter("lives", AnimatorParameterType::Int, 3.0f);
    c.AddTransition("Idle", "Jump").When("jump", AnimatorConditionMode::If);
    c.AddTransition("Jump", "Fall")
        .When("grounded", AnimatorConditionMode::IfNot)
        .When("height", AnimatorConditionMode::Greater, 2.0f);
    c.AddTransition("Jump", "Idle").ExitTime(1.0f);
    c.AddTransition("Fall", "Idle").ExitTime(0.5f);
    // From any state, but the running target is left out: lives stays 0 in Dead, and without that
    // exception its time would return to 0 each frame.
    c.AddAnyStateTransition("Dead").When("lives", AnimatorConditionMode::Equals, 0.0f);
    Make(c);
    const int JUMP = Animator::StringToHash("Jump");

    StepBy(0.125f, 1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("jump");
    StepBy(0.125f, 1);
    EXPECT_EQ(animator->currentStateId(), JUMP);
    StepBy(0.125f, 1);
    EXPECT_EQ(log, (Strings{"Start@3"})) << "the entered state starts from 0 in the next frame";

    StepBy(0.125f, 4);
    EXPECT_TRUE(animator->IsInState("Idle")) << "exit time 1 of Jump";
    StepBy(0.125f, 2);
    EXPECT_TRUE(animator->IsInState("Idle")) << "the trigger was used up";

    animator->SetTrigger(Animator::StringToHash("jump"));
    StepBy(0.125f, 1);
    // grounded is off but height 1 is not above 2, so Jump goes on; raising height to 2.5
    // completes the pair.
    animator->SetBool("grounded", false);
    animator->SetFloat("height", 1.0f);
    StepBy(0.125f, 1);
    EXPECT_TRUE(animator->IsInState("Jump")) << "every condition must hold";
    animator->SetFloat("height", 2.5f);
    StepBy(0.125f, 1);
    EXPECT_TRUE(animator->IsInState("Fall"));
    StepBy(0.125f, 2);
    EXPECT_TRUE(animator->IsInState("Idle")) << "exit time 0.5 of Fall";

    animator->SetInteger("lives", 0);
    StepBy(0.125f, 1);
    EXPECT_TRUE(animator->IsInState("Dead"));
    StepBy(0.125f, 1);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.125f)
        << "an any-state transition does not restart its own target";
    EXPECT_EQ(animator->GetInteger("lives"), 0);
    EXPECT_FALSE(animator->GetBool("grounded"));
    EXPECT_FLOAT_EQ(animator->GetFloat("height"), 2.5f);
}

// Four entries are bad: the second state named A, the unknown parameter, the unknown target and
// the unknown source. Each costs one error, the duplicate is not added, and the animator simply
// stays in A.
TEST_F(AnimatorFixture, BadControllerInputIsReportedAndNeverFires) {
    LogCapture capture;
    AnimatorController c;
    c.AddState("A", AnimationClip("A").SetLength(1.0f));
    c.AddState("B", AnimationClip("B").SetLength(1.0f));
    c.AddState("A", AnimationClip("A2"));
    c.AddTransition("A", "B").When("nothing", AnimatorConditionMode::If);
    c.AddTransition("A", "Nowhere");
    c.AddTransition("Nowhere", "B");
    EXPECT_EQ(c.states().size(), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 4);
    Make(c);
    animator->SetBool("nothing", true);
    StepBy(0.125f, 4);
    EXPECT_TRUE(animator->IsInState("A"));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "has no parameter"), 1);
}

TEST_F(AnimatorFixture, LoopingExitTimeComesRoundEveryCycle) {
    AnimatorController c;
    c.AddState("Spin", AnimationClip("Spin").SetLength(0.5f).SetLoop());
    c.AddState("Stop", AnimationClip("Stop").SetLength(0.5f));
    c.AddParameter("stop", AnimatorParameterType::Bool);
    c.AddTransition("Spin", "Stop").ExitTime(0.5f).When("stop", AnimatorConditionMode::If);
    Make(c);
    StepBy(0.125f, 3); // normalized 0.75: past the exit time, but stop was off
    animator->SetBool("stop", true);
    // Time goes from 0.375 to 0.5 and 0.625 s, that is 1.0 and 1.25 cycles. The next step reaches
    // 1.5, the exit point of the second cycle.
    StepBy(0.125f, 2);
    EXPECT_TRUE(animator->IsInState("Spin")) << "waits for the exit time of the next cycle";
    StepBy(0.125f, 1);
    EXPECT_TRUE(animator->IsInState("Stop"));
}

// clip and probe are functions, so that the clip is built inside the running test and the probe
// reads whichever object that test made.
struct BuilderCase {
    const char* name;
    std::function<AnimationClip()> clip;
    std::function<float(GameObject&, Receiver&)> probe;
    std::vector<std::pair<int, float>> expected; ///< After n frames of 1/64 s, the probed value.
    int endFrame = 16;                           ///< Frame of the end event; 0 for looping clips.
};

void PrintTo(const BuilderCase& c, std::ostream* os) {
    *os << c.name;
}

class ClipBuilder : public AnimatorFixture, public ::testing::WithParamInterface<BuilderCase> {};

TEST_P(ClipBuilder, BuiltClipsMoveTheirPropertyAndCallTheEndEvent) {
    const BuilderCase& c = GetParam();
    Make(AnimatorController{}.AddState("S", c.clip().EndEvent("Evt_Done")));
    // The frame numbers in expected are totals from the start, so each round steps only the
    // difference and they must increase. The last one may not lie before endFrame, or the end
    // event would not be in the log yet.
    int frames = 0;
    for (auto [after, value] : c.expected) {
        StepBy(1.0f / 64, after - frames);
        frames = after;
        EXPECT_NEAR(c.probe(*object, *receiver), value, 1e-4f) << "after " << after << " frames";
    }
    // A looping clip reaches its end again and again, so its end event is left unchecked.
    if (c.endFrame > 0) {
        EXPECT_EQ(log, (Strings{"Evt_Done@" + std::to_string(c.endFrame)}));
    }
}

using namespace Engine::Clips;
// A quarter second is 16 frames of 1/64 s, so frame 8 is the midpoint, and the value is held after
// the end, as frame 20 of FadeIn shows. ScalePop takes 20 frames and peaks at 1.2 in frame 12.
// Blink has a cycle of 8 frames: 1 in the first half, 0 in the second, so frame 17, one frame into
// the third cycle, gives 1.
INSTANTIATE_TEST_SUITE_P(
    Animator, ClipBuilder,
    ::testing::Values(BuilderCase{"FadeIn",
                                  [] { return FadeIn(0.25f); },
                                  [](GameObject&, Receiver& r) { return r.alpha; },
                                  {{1, 1.0f / 16}, {8, 0.5f}, {16, 1.0f}, {20, 1.0f}}},
                      BuilderCase{"FadeOutColor",
                                  [] { return FadeOut(0.25f, "color.a"); },
                                  [](GameObject&, Receiver& r) { return r.colorA; },
                                  {{8, 0.5f}, {16, 0.0f}}},
                      BuilderCase{"SlideInFromLeft",
                                  [] {
                                      // Starts 4 to the left of the resting x of 1, at -3, and is
                                      // halfway at -1.
                                      return SlideIn(Edge::Left, 4.0f, 0.25f, {1.0f, 2.0f});
                                  },
                                  [](GameObject& g, Receiver&) { return g.transform().localPosition().x; },
                                  {{8, -1.0f}, {16, 1.0f}}},
                      BuilderCase{"SlideOutToTop",
                                  [] {
                                      // Leaves y = 1 for 3 above it: 2.5 halfway, 4 at the end.
                                      return SlideOut(Edge::Top, 3.0f, 0.25f, {0.0f, 1.0f});
                                  },
                                  [](GameObject& g, Receiver&) { return g.transform().localPosition().y; },
                                  {{8, 2.5f}, {16, 4.0f}}},
                      BuilderCase{"ScalePop",
                                  [] { return ScalePop(0.3125f, 1.2f); },
                                  [](GameObject& g, Receiver&) { return g.transform().localScale().y; },
                                  {{12, 1.2f}, {20, 1.0f}},
                                  20},
                      BuilderCase{"BlinkLoops",
                                  [] { return Blink(0.125f, 0, "alpha"); },
                                  [](GameObject&, Receiver& r) { return r.alpha; },
                                  {{1, 1.0f}, {4, 0.0f}, {7, 0.0f}, {8, 1.0f}, {12, 0.0f}, {17, 1.0f}},
                                  0}),
    [](const auto& info) { return std::string(info.param.name); });
