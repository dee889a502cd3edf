/*
 * Drives a slider with queued pointer and navigation input and with direct setter calls, and
 * checks its value, the fill and handle rectangles and the changes it reports. The fixture builds
 * a 400-pixel track whose points map linearly to values, and one shared list collects the value
 * from each notification. It subscribes before a test acts, so the list's size and order tell
 * which actions notified and which stayed silent.
 */
#include "engine/ui/Slider.h"
#include "UIFixture.h"

using namespace Engine;
using Testing::Centre;

namespace {

class Sliders : public Testing::UITest {
protected:
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
    void SetUp() override {
        UITest::SetUp();
        // A 400-wide track centred on the screen: x from 760 to 1160.
        Image* bg = Box("Slider", {}, {400, 40});
        slider = bg->gameObject()->AddComponent<Slider>();
        slider->m_Colors.fadeDuration = 0.0f;
        // Corner-to-corner anchors with zero size make the area match the track, so a fill
        // anchored at 0.25 ends at x 860, where TrackPoint(0.25) lies.
        RectTransform* fillArea = Rect("Fill Area", bg->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        fill = Rect("Fill", fillArea->gameObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {0, 0});
        fill->gameObject()->AddComponent<Image>();
        RectTransform* handleArea =
            Rect("Handle Area", bg->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        handle = Rect("Handle", handleArea->gameObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {20, 0});
        handle->gameObject()->AddComponent<Image>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged += [this](float v) { changes.push_back(v); };
        Step();
    }
    static Vector2 TrackPoint(float t) { return {760.0f + 400.0f * t, 540.0f}; }
};

TEST_F(Sliders, ClickOnTheTrackJumpsThereAndFillAndHandleFollow) {
    Down(0, TrackPoint(0.25f));
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    EXPECT_NEAR(fill->anchorMax().x, 0.25f, 1e-4f);
    EXPECT_NEAR(Testing::ScreenCorners(fill)[2].x, TrackPoint(0.25f).x, 1e-2f);
    EXPECT_NEAR((Testing::ScreenCorners(handle)[0].x + Testing::ScreenCorners(handle)[2].x) * 0.5f,
                TrackPoint(0.25f).x, 1e-2f);
    Up(0, TrackPoint(0.25f));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0], 0.25f, 1e-4f);
}

TEST_F(Sliders, DraggingChangesTheValueContinuouslyWithoutAThreshold) {
    Down(0, TrackPoint(0.5f));
    Move(0, TrackPoint(0.505f)); // 2 px: a slider starts dragging at once
    Move(0, TrackPoint(0.8f));
    Move(0, TrackPoint(1.5f)); // beyond the track: clamped
    Up(0, TrackPoint(1.5f));
    // The press, the 2 px move, 0.8 and the clamped 1.0 make four; releasing at the same clamped
    // point adds none.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_NEAR(changes[1], 0.505f, 1e-4f);
    EXPECT_NEAR(changes[2], 0.8f, 1e-4f);
    EXPECT_EQ(changes[3], 1.0f);
}

TEST_F(Sliders, GrabbingTheHandleKeepsItsOffset) {
    slider->SetValueWithoutNotify(0.5f);
    // The 20-wide handle spans x 950 to 970, so 966 grabs it. Moving to 1006 less the kept 6 gives
    // 1000, or 0.6; without the offset it would be 0.615.
    Down(0, TrackPoint(0.5f) + Vector2{6, 0}); // on the handle, right of its centre
    EXPECT_EQ(slider->value(), 0.5f);
    Move(0, TrackPoint(0.6f) + Vector2{6, 0});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
    EXPECT_TRUE(changes.size() == 1u);
}

TEST_F(Sliders, ValueChangesAreClampedRoundedAndReportedOnlyWhenTheyChange) {
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    // Drops anything the range setters reported, so the list holds only what SetValue causes.
    changes.clear();
    for (float v : {3.4f, 3.2f, 12.0f, -1.0f, -5.0f})
        slider->SetValue(v);
    // 3.4 and 3.2 both round to 3, and -1 and -5 both clamp to 0, so the second of each pair is
    // silent.
    EXPECT_EQ(changes, (std::vector<float>{3.0f, 10.0f, 0.0f}));
    slider->SetValueWithoutNotify(7.0f);
    EXPECT_EQ(slider->value(), 7.0f);
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_NEAR(slider->normalizedValue(), 0.7f, 1e-5f);
}

TEST_F(Sliders, RangeGivenBackwardsStillClampsIntoIt) {
    slider->SetMinValue(5.0f);
    slider->SetMaxValue(1.0f);
    slider->SetValue(9.0f);
    EXPECT_EQ(slider->value(), 5.0f);
    slider->SetValue(-9.0f);
    EXPECT_EQ(slider->value(), 1.0f);
}

TEST_F(Sliders, LeftAndRightStepTheValueWhenSelected) {
    slider->SetValueWithoutNotify(0.5f);
    slider->Select();
    events->QueueNavigate(MoveDirection::Right);
    events->QueueNavigate(MoveDirection::Right);
    events->QueueNavigate(MoveDirection::Left);
    Step();
    // Navigation queued in one frame is handled step by step: 0.5 goes to 0.6, 0.7 and back to
    // 0.6, each reported.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[0], 0.6f, 1e-5f);
    EXPECT_NEAR(changes[2], 0.6f, 1e-5f);
}

TEST_F(Sliders, NonInteractableSliderIgnoresThePointer) {
    slider->SetInteractable(false);
    Down(0, TrackPoint(0.9f));
    Up(0, TrackPoint(0.9f));
    EXPECT_TRUE(changes.empty());
}

} // namespace
