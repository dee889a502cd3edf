/*
 * Drives a TouchTracker with injected touches and mouse input and checks which half of the screen
 * counts as pressed, where, and whether a tap has latched it. The Zones fixture puts the tracker
 * on a clear full-screen image, and TapToHold builds on it with the hold option switched on. Tests
 * inject input, step frames so that the tracker sees it, and then read the tracker's state. In the
 * coordinates used, x from 200 to 320 lies on the left half and 1600 to 1700 on the right.
 */
#include "game/TouchTracker.h"
#include "engine/input/Input.h"
#include "engine/ui/UIFixture.h"
#include "persistence/ComfortSettings.h"
#include "support/TempDir.h"
#include <ostream>

using namespace Engine;
using Plonkett::Game::TouchTracker;

namespace {

class Zones : public Testing::UITest {
protected:
    // Belongs to the image's game object and is valid once SetUp has run.
    TouchTracker* tracker = nullptr;
    void SetUp() override {
        UITest::SetUp();
        Image* field = FullScreen("TouchZones");
        field->SetColor(Color::clear());
        tracker = field->gameObject()->AddComponent<TouchTracker>();
        // Gives the new object one frame before a test injects input.
        Step();
    }
};

} // namespace

TEST_F(Zones, TheFirstFingerOnAHalfOwnsItUntilItLifts) {
    Input::InjectTouchDown(0, {200, 300});
    Step();
    Input::InjectTouchDown(1, {300, 600}); // second finger on the same half
    Step();
    ASSERT_TRUE(tracker->LeftPressed());
    EXPECT_FALSE(tracker->RightPressed());
    EXPECT_EQ(tracker->LeftPosition(), (Vector2{200, 300}));
    // The owner moves and the other finger lifts in the same frame: the position must follow
    // finger 0, and the lift of finger 1 must not free the half.
    Input::InjectTouchMove(0, {210, 400});
    Input::InjectTouchUp(1, {300, 600});
    Step();
    EXPECT_TRUE(tracker->LeftPressed()) << "lifting the second finger changes nothing";
    EXPECT_EQ(tracker->LeftPosition(), (Vector2{210, 400}));
    // Finger 2 lands while finger 0 still owns the half, so it does not inherit the half when
    // finger 0 lifts.
    Input::InjectTouchDown(2, {250, 650});
    Step();
    Input::InjectTouchUp(0, {210, 400});
    Step();
    EXPECT_FALSE(tracker->LeftPressed()) << "lifting the owner frees the zone though another finger is down";
    EXPECT_EQ(tracker->LeftPosition(), Vector2::zero());
}

TEST_F(Zones, BothHalvesAndTheMouseTrackIndependently) {
    Input::InjectTouchDown(3, {1700, 100});
    // The move comes before the button, so that the press lands on the left half.
    Input::InjectMouseMove({300, 500});
    Input::InjectMouseButton(0, true);
    Step();
    EXPECT_TRUE(tracker->BothPressed());
    Input::InjectMouseMove({320, 700});
    Step();
    EXPECT_EQ(tracker->LeftPosition(), (Vector2{320, 700}));
    Input::InjectMouseButton(0, false);
    Step();
    EXPECT_FALSE(tracker->LeftPressed());
    EXPECT_TRUE(tracker->RightPressed());
    // Finger 3 is still down here: Clear frees its half at once, without a lift or a frame.
    tracker->Clear();
    EXPECT_FALSE(tracker->RightPressed());
}

namespace {

/// What a pointer does on a half that tap to hold has latched.
struct OnLatched {
    const char* name;
    int frames;     ///< frames from down to up
    Vector2 moveBy; ///< how far it moves before lifting
    bool staysHeld;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const OnLatched& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface lets plain TEST_F cases share the fixture with the TEST_P below; GetParam may
// be called in the latter alone.
class TapToHold : public Zones, public ::testing::WithParamInterface<OnLatched> {
protected:
    void SetUp() override {
        Zones::SetUp();
        Plonkett::Core::ComfortSettings::SetHoldToggle(true);
    }
    // A press of one frame that lifts where it landed. The two frames after the lift let the
    // tracker settle before it is read.
    void Tap(int finger, Vector2 at) {
        Input::InjectTouchDown(finger, at);
        Step();
        Input::InjectTouchUp(finger, at);
        Step(2);
    }
    // Constructed with the fixture, so it is in place before SetUp switches the option on.
    Testing::TempPrefs prefs;
};

} // namespace

TEST_F(TapToHold, ATapHoldsItsHalfWhereItWasAndTheOtherHalfApart) {
    Tap(0, {200, 300});
    EXPECT_TRUE(tracker->LeftPressed()) << "held after the finger lifted";
    EXPECT_TRUE(tracker->LeftLatched());
    EXPECT_EQ(tracker->LeftPosition(), (Vector2{200, 300}));
    EXPECT_FALSE(tracker->RightPressed());
    Tap(1, {1700, 800});
    EXPECT_TRUE(tracker->BothPressed()) << "one finger after the other holds both halves";
    // Lands well away from the latched (200, 300): what counts is the half, not the spot.
    Tap(2, {210, 500});
    EXPECT_FALSE(tracker->LeftPressed()) << "the next tap on a half lets it go";
    EXPECT_TRUE(tracker->RightLatched());
    tracker->Clear();
    EXPECT_FALSE(tracker->RightPressed()) << "a panel that takes the screen frees latched halves too";
}

TEST_F(TapToHold, TheMouseLatchesAndTheOptionOffLetsGoAtTheLift) {
    Input::InjectMouseMove({300, 500});
    Input::InjectMouseButton(0, true);
    Step();
    Input::InjectMouseButton(0, false);
    Step(2);
    EXPECT_TRUE(tracker->LeftLatched());
    Plonkett::Core::ComfortSettings::SetHoldToggle(false);
    EXPECT_TRUE(tracker->LeftPressed()) << "switching off does not drop a held half by itself";
    Input::InjectTouchDown(4, {1600, 400});
    Step();
    Input::InjectTouchUp(4, {1600, 400});
    Step(2);
    EXPECT_FALSE(tracker->RightPressed()) << "with the option off a lift frees at once";
    Input::InjectMouseButton(0, true);
    Step();
    Input::InjectMouseButton(0, false);
    Step(2);
    EXPECT_FALSE(tracker->LeftPressed()) << "and the next click frees the latched half";
}

TEST_P(TapToHold, WhatAPointerDoesOnALatchedHalf) {
    const OnLatched c = GetParam();
    Tap(0, {200, 300});
    ASSERT_TRUE(tracker->LeftLatched());
    // Set 20 units off the first tap on both axes, so that a position left over from the latch
    // would show.
    const Vector2 down{220, 320};
    Input::InjectTouchDown(1, down);
    Step();
    EXPECT_TRUE(tracker->LeftPressed());
    EXPECT_FALSE(tracker->LeftLatched()) << "the finger owns the half while it is down";
    // Spreads the move over the frames: QuickDrag has 3, so f = 1 and 2 put the finger at y = 470
    // and 620. With one frame the loop is skipped, and so is the division by zero.
    for (int f = 1; f < c.frames; ++f) {
        Input::InjectTouchMove(1,
                               down + c.moveBy * (static_cast<float>(f) / static_cast<float>(c.frames - 1)));
        Step();
    }
    Input::InjectTouchUp(1, down + c.moveBy);
    Step(2);
    EXPECT_EQ(tracker->LeftLatched(), c.staysHeld);
    EXPECT_EQ(tracker->LeftPressed(), c.staysHeld);
    if (c.staysHeld) {
        EXPECT_EQ(tracker->LeftPosition(), down + c.moveBy) << "held where it was let go";
    }
}

// The cases vary time and distance apart: a short press that moves 20 still counts as a tap and
// lets go, while a long press, or a quick move of 300, keeps the half held.
INSTANTIATE_TEST_SUITE_P(Pointers, TapToHold,
                         ::testing::Values(OnLatched{"QuickTap", 1, {0, 0}, false},
                                           OnLatched{"TapThatWobbles", 3, {0, 20}, false},
                                           OnLatched{"LongPress", 40, {0, 0}, true},
                                           OnLatched{"QuickDrag", 3, {0, 300}, true},
                                           OnLatched{"SlowDrag", 60, {0, 500}, true}),
                         [](const auto& info) { return std::string(info.param.name); });
