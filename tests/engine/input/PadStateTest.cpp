// Pads in the input core: buttons with frame edges, axes, unplugging, and the device last used.
#include "engine/input/InputState.h"
#include <gtest/gtest.h>

using namespace Engine;

// Tests queue events with AddEvent, call NewFrame, and then read the state, since edges such as
// Down and Up belong to one frame. The state carries over from frame to frame, so each step builds
// on the events before it. The first test plugs a pad in by using it and then pulls it out, the
// second takes the focus away, and the third follows which device was used last.
TEST(PadState, ButtonsHaveEdgesAndUnpluggingLetsGoOfEverything) {
    InputState s;
    EXPECT_FALSE(s.padConnected(1));
    s.AddEvent(InputEvent::PadButton(1, PadButton::A, true));
    s.AddEvent(InputEvent::PadAxis(1, static_cast<int>(PadAxis::LeftY), 0.75f));
    s.NewFrame();
    EXPECT_TRUE(s.GetPadButtonDown(1, PadButton::A));
    EXPECT_TRUE(s.padConnected(1)) << "a pad that presses is plugged in";
    EXPECT_TRUE(s.GetPadButtonDown(PadButton::A)) << "any pad";
    EXPECT_FALSE(s.GetPadButtonDown(0, PadButton::A));
    EXPECT_FLOAT_EQ(s.GetPadAxis(1, PadAxis::LeftY), 0.75f);
    EXPECT_EQ(s.padCount(), 1);
    s.AddEvent(InputEvent::PadConnected(1, true)); // announced again: nothing changes
    s.NewFrame();
    EXPECT_TRUE(s.GetPadButton(1, PadButton::A));
    EXPECT_FALSE(s.GetPadButtonDown(1, PadButton::A));
    EXPECT_FLOAT_EQ(s.GetPadAxis(1, PadAxis::LeftY), 0.75f);
    // No release event is sent for the button or the axis, so the Up edge and the zero axis below
    // must come from the unplugging itself.
    s.AddEvent(InputEvent::PadConnected(1, false));
    s.NewFrame();
    EXPECT_FALSE(s.GetPadButton(1, PadButton::A));
    EXPECT_TRUE(s.GetPadButtonUp(1, PadButton::A));
    EXPECT_FLOAT_EQ(s.GetPadAxis(1, PadAxis::LeftY), 0.0f);
    EXPECT_FALSE(s.padConnected(1));
    EXPECT_FALSE(s.GetPadButton(7, PadButton::A)) << "slots out of range read as nothing";
}

TEST(PadState, LosingFocusReleasesPadButtonsAndCentresTheSticks) {
    InputState s;
    s.AddEvent(InputEvent::PadConnected(0, true));
    s.AddEvent(InputEvent::PadButton(0, (PadButton::DPadUp), true));
    s.AddEvent(InputEvent::PadAxis(0, static_cast<int>(PadAxis::RightY), -1.0f));
    s.NewFrame();
    s.AddEvent(InputEvent::Focus(false));
    s.NewFrame();
    EXPECT_FALSE(s.GetPadButton(0, PadButton::DPadUp));
    EXPECT_FLOAT_EQ(s.GetPadAxis(0, PadAxis::RightY), 0.0f);
    // Losing focus differs from unplugging here: the inputs are let go, but the pad stays
    // connected.
    EXPECT_TRUE(s.padConnected(0));
}

TEST(PadState, TheLastDeviceIsTheOneThatLastPressedOrPushed) {
    struct Case {
        InputEvent event;
        InputDevice expected;
    };
    // The order matters because one state runs through the whole table: the 0.1 push must leave
    // Mouse from the row before, while 0.9 switches to Gamepad.
    const Case cases[] = {
        {InputEvent::Key(KeyCode::W, true), InputDevice::Keyboard},
        {InputEvent::MouseMove({5, 5}), InputDevice::Keyboard}, // a moved mouse is not a choice yet
        {InputEvent::MouseButton(0, true), InputDevice::Mouse},
        {InputEvent::PadAxis(0, static_cast<int>(PadAxis::LeftX), 0.1f), InputDevice::Mouse}, // stick noise
        {InputEvent::PadAxis(0, static_cast<int>(PadAxis::LeftX), 0.9f), InputDevice::Gamepad},
        {InputEvent::TouchDown(0, {1, 1}), InputDevice::Touch},
        {InputEvent::PadButton(0, (PadButton::B), true), InputDevice::Gamepad},
    };
    InputState s;
    EXPECT_EQ(s.lastDevice(), InputDevice::None);
    s.AddEvent(InputEvent::PadConnected(0, true));
    for (const Case& c : cases) {
        s.AddEvent(c.event);
        s.NewFrame();
        EXPECT_EQ(s.lastDevice(), c.expected) << static_cast<int>(c.event.type);
    }
}
