// The input core from made-up neutral events: touch phases, presses and releases, trickling of changes
// that come within one frame, and the loss of focus.
#include "engine/input/InputState.h"
#include "engine/input/InputTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;
using E = InputEvent;

namespace {

struct Case {
    const char* name;
    /// Events queued before each frame.
    std::vector<std::vector<InputEvent>> frames;
    /// Describe() after each frame.
    std::vector<const char*> expected;
};

class InputStateCase : public ::testing::TestWithParam<Case> {};

TEST_P(InputStateCase, FramesShowTheEvents) {
    const Case& c = GetParam();
    ASSERT_EQ(c.frames.size(), c.expected.size());
    InputState state;
    for (size_t i = 0; i < c.frames.size(); ++i) {
        for (const InputEvent& e : c.frames[i])
            state.AddEvent(e);
        state.NewFrame();
        EXPECT_EQ(Testing::Describe(state), c.expected[i]) << "frame " << i;
    }
}

const Vector2 A{100, 200}, B{300, 400}, C{500, 50};

INSTANTIATE_TEST_SUITE_P(
    Sequences, InputStateCase,
    ::testing::Values(
        Case{"TouchLifecycle",
             {{E::TouchDown(0, A)}, {E::TouchMove(0, B)}, {}, {E::TouchUp(0, C)}, {}},
             {"T0:Began@100,200", "T0:Moved@300,400", "T0:Stationary@300,400", "T0:Ended@500,50", ""}},
        Case{"TwoFingersKeepTheirIds",
             {{E::TouchDown(0, A)}, {E::TouchDown(1, B), E::TouchMove(0, C)}, {E::TouchUp(0, C)}, {}},
             {"T0:Began@100,200", "T0:Moved@500,50 T1:Began@300,400", "T0:Ended@500,50 T1:Stationary@300,400",
              "T1:Stationary@300,400"}},
        // A tap shorter than a frame is still seen as a touch that began, then one that ended.
        Case{"TapWithinOneFrame",
             {{E::TouchDown(0, A), E::TouchUp(0, A)}, {}, {}},
             {"T0:Began@100,200", "T0:Ended@100,200", ""}},
        // The down position is the one reported in the first frame, moves follow in the next.
        Case{"MoveInTheFrameOfTheDownWaits",
             {{E::TouchDown(0, A), E::TouchMove(0, B)}, {}},
             {"T0:Began@100,200", "T0:Moved@300,400"}},
        Case{"IdReusedInTheFrameItEndedWaits",
             {{E::TouchDown(0, A)}, {E::TouchUp(0, A), E::TouchDown(0, B)}, {}},
             {"T0:Began@100,200", "T0:Ended@100,200", "T0:Began@300,400"}},
        Case{"UnknownFingersAndSecondDownsAreDropped",
             {{E::TouchMove(3, A), E::TouchUp(4, A), E::TouchDown(0, A)}, {E::TouchDown(0, B)}},
             {"T0:Began@100,200", "T0:Stationary@100,200"}},
        Case{"ClickWithinOneFrame",
             {{E::MouseMove(A), E::MouseButton(0, true), E::MouseMove(A), E::MouseButton(0, false)}, {}, {}},
             {"M0:Down,Held@100,200", "M0:Up@100,200", ""}},
        // A drag after the press keeps the press at its own position.
        Case{"MoveAfterAPressWaits",
             {{E::MouseMove(A), E::MouseButton(1, true), E::MouseMove(B)}, {E::MouseButton(1, false)}},
             {"M1:Down,Held@100,200", "M1:Up@300,400"}},
        Case{"KeyRepeatAndStrayReleaseChangeNothing",
             {{E::Key(KeyCode::Escape, true)},
              {E::Key(KeyCode::Escape, true), E::Key(KeyCode::Space, false)},
              {E::Key(KeyCode::Escape, false), E::Key(KeyCode::Escape, true)},
              {}},
             {"K:Escape:Down,Held", "K:Escape:Held", "K:Escape:Up", "K:Escape:Down,Held"}},
        Case{"WheelAddsUpWithinAFrame",
             {{E::MouseWheel({0, 1}), E::MouseWheel({0.5f, 2})}, {}},
             {"W0.5,3", ""}},
        // Whatever was held when focus went is released, so nothing stays stuck; the press of the
        // same frame is seen first.
        Case{"FocusLossReleasesEverything",
             {{E::TouchDown(0, A), E::Key(KeyCode::LeftAlt, true), E::PadButton(PadButton::A, true)},
              {E::MouseButton(0, true), E::Focus(false), E::TouchMove(0, B)},
              {},
              {}},
             {"T0:Began@100,200 K:LeftAlt:Down,Held P0:Down,Held",
              "T0:Stationary@100,200 M0:Down,Held@0,0 K:LeftAlt:Held P0:Held",
              "T0:Canceled@100,200 M0:Up@0,0 K:LeftAlt:Up P0:Up", ""}},
        Case{"PadPressAndReleaseInOneFrameAreSeenInTwo",
             {{E::PadButton(PadButton::DPadDown, true), E::PadButton(PadButton::DPadDown, false),
               E::PadButton(PadButton::Count, true)},
              {},
              {}},
             {"P12:Down,Held", "P12:Up", ""}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(InputState, OutOfRangeTouchIndexGivesAnEmptyTouch) {
    InputState state;
    state.AddEvent(E::TouchDown(0, A));
    state.NewFrame();
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(state.GetTouch(1).fingerId, -1);
    EXPECT_EQ(state.GetTouch(-1).fingerId, -1);
    EXPECT_FALSE(state.GetMouseButton(7));
    EXPECT_FALSE(state.GetKeyDown(static_cast<KeyCode>(9999)));
    EXPECT_FALSE(state.GetPadButton(-1));
    EXPECT_FALSE(state.GetPadButtonDown(PadButton::Count));
}

} // namespace
