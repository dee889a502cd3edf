/*
 * Drives a TouchTracker with injected fingers and a mouse and checks which of them holds the left
 * and right zones. The fixture places the tracker on a full-screen image. Each test injects input
 * and calls Step() so that the engine processes it, then reads the pressed flags and positions,
 * which use the coordinates that were injected.
 */
#include "game/TouchTracker.h"
#include "engine/input/Input.h"
#include "engine/ui/UIFixture.h"

using namespace Engine;
using Plonkett::Game::TouchTracker;

namespace {

class Zones : public Testing::UITest {
protected:
    TouchTracker* tracker = nullptr;
    void SetUp() override {
        UITest::SetUp();
        Image* field = FullScreen("TouchZones");
        field->SetColor(Color::clear());
        tracker = field->gameObject()->AddComponent<TouchTracker>();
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
    Input::InjectTouchMove(0, {210, 400});
    Input::InjectTouchUp(1, {300, 600});
    Step();
    EXPECT_TRUE(tracker->LeftPressed()) << "lifting the second finger changes nothing";
    EXPECT_EQ(tracker->LeftPosition(), (Vector2{210, 400}));
    Input::InjectTouchDown(2, {250, 650});
    Step();
    // Finger 2 landed on the left half while finger 0 still owned it, so it does not inherit the
    // zone when finger 0 lifts, and the position falls back to zero.
    Input::InjectTouchUp(0, {210, 400});
    Step();
    EXPECT_FALSE(tracker->LeftPressed()) << "lifting the owner frees the zone though another finger is down";
    EXPECT_EQ(tracker->LeftPosition(), Vector2::zero());
}

TEST_F(Zones, BothHalvesAndTheMouseTrackIndependently) {
    Input::InjectTouchDown(3, {1700, 100});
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
    // Finger 3 is still down here. Clear() drops it at once, so no Step() comes before the check.
    tracker->Clear();
    EXPECT_FALSE(tracker->RightPressed());
}
