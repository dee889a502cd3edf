// Whether a frame may be followed by an idle wait, from made-up input on a hand-stepped runtime: a shown
// resting view slows the frames until input comes; focus loss and the background always do.
#include "engine/app/RestingView.h"
#include "engine/input/InputSystem.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Each test steps the runtime by hand and then asks FrameIsIdle about the input system's current
// state. The first test toggles one view and feeds presses through whole frames, while the second
// sends focus and pause events and reads the answer with no step in between.
class RestingFrames : public Testing::EngineTest {
protected:
    InputSystem& input() { return runtime.GetSystem<InputSystem>(); }
    bool Idle() { return RestingView::FrameIsIdle(input()); }
};

TEST_F(RestingFrames, AShownViewSlowsQuietFramesAndInputBringsTheFullRateInItsOwnFrame) {
    GameObject* page = GameObject::Create("Page");
    page->AddComponent<RestingView>();
    page->SetActive(false);
    Step();
    EXPECT_FALSE(Idle()) << "nothing rests while the view is hidden";

    page->SetActive(true);
    Step();
    EXPECT_TRUE(Idle());

    struct Case {
        const char* name;
        std::function<void()> inject;
    };
    const Case inputs[] = {
        {"key", [] { Input::InjectKey(KeyCode::Return, true); }},
        {"pad", [] { Input::InjectPadButton(0, PadButton::A, true); }},
        {"mouse", [this] { input().Submit(InputEvent::MouseButton(0, true)); }},
        {"touch",
         [this] {
             input().Submit(InputEvent::TouchDown(1, {10.0f, 10.0f}));
         }},
        {"wheel",
         [this] {
             input().Submit(InputEvent::MouseWheel({0.0f, 1.0f}));
         }},
    };
    // Each round ends idle, so the next round's busy frame can only come from its own input.
    for (const Case& c : inputs) {
        c.inject();
        Step();
        EXPECT_FALSE(Idle()) << c.name << " went down this frame";
        // All four releases are sent whichever input went down, so one block undoes any case; a
        // release without a press must not keep frames busy either.
        input().Submit(InputEvent::Key(KeyCode::Return, false));
        input().Submit(InputEvent::PadButton(0, PadButton::A, false));
        input().Submit(InputEvent::MouseButton(0, false));
        input().Submit(InputEvent::TouchUp(1, {10.0f, 10.0f}));
        // The second step is a frame with no new events, after the one that follows the releases.
        Step(2);
        EXPECT_TRUE(Idle()) << "quiet again after the " << c.name;
    }

    // The view was resting until here and no step follows, so destruction itself must end the
    // rest.
    GameObject::DestroyImmediate(page);
    EXPECT_FALSE(Idle()) << "a destroyed view no longer rests the frames";
}

TEST_F(RestingFrames, FocusLossAndTheBackgroundAreIdleWithoutAnyView) {
    Step();
    EXPECT_FALSE(Idle());
    input().Submit(InputEvent::Focus(false));
    EXPECT_TRUE(Idle());
    // Focus returns first, so the pause alone must account for the next idle answer.
    input().Submit(InputEvent::Focus(true));
    input().Submit(InputEvent::Pause(true));
    EXPECT_TRUE(Idle());
    input().Submit(InputEvent::Pause(false));
    EXPECT_FALSE(Idle());
}

} // namespace
