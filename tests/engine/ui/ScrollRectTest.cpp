/*
 * Drives a horizontal ScrollRect with simulated presses, moves and wheel turns, and follows its
 * content's anchored x and its velocity. The fixture puts 2000-wide content in a 500-wide view, so
 * x runs from 0 at the left end to -1500 at the right end. The tests cover coasting after release,
 * moves made from code, the wheel, and what happens when a drag goes past an end.
 */
#include "engine/ui/ScrollRect.h"
#include "UIFixture.h"
#include "engine/ui/EventHandlers.h"
#include <cmath>

using namespace Engine;
using Testing::Centre;

namespace {

/// Another component on the scroll view's object, as a snapping scroller would be.
class DragListener : public Component,
                     public IBeginDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    // Keeps the calls in the order they arrive, so a test can check both order and repetition.
    std::vector<std::string> log;
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    void OnScroll(PointerEventData&) override { log.push_back("scroll"); }
};

class Scrolling : public Testing::UITest {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    void SetUp() override {
        UITest::SetUp();
        // A 500 x 200 view centred on the screen over a 2000-wide row.
        Image* view = Box("Scroll View", {}, {500, 200});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->m_Vertical = false;
        // Anchor and pivot are both at the left edge, so an anchored x of 0 means the content's
        // left end lines up with the view's.
        content = Rect("Content", view->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {2000, 200});
        content->gameObject()->AddComponent<Image>();
        scroll->SetContent(content);
        Step();
    }
    float X() const { return content->anchoredPosition().x; }
    /// Presses, moves by `step` per frame for `frames` frames, and releases where it ended.
    void Flick(float step, int frames) {
        Vector2 p = Centre();
        Down(0, p);
        for (int i = 0; i < frames; ++i) {
            p.x += step;
            Move(0, p);
        }
        Up(0, p);
    }
};

TEST_F(Scrolling, FlickKeepsMovingAndSlowsByTheDecelerationRate) {
    EXPECT_FLOAT_EQ(scroll->m_DecelerationRate, 0.135f);
    Flick(-40.0f, 6);
    // Moving 40 per frame at 60 frames a second is about -2400 per second; the limit is loose
    // because the exact release speed is not under test.
    ASSERT_LT(scroll->velocity().x, -1000.0f);
    const float dt = 1.0f / 60.0f;
    // The rate is the share of speed left after one second, so a single frame keeps 0.135 to the
    // power 1/60, about 0.967.
    const float keep = std::pow(0.135f, dt);
    for (int i = 0; i < 20; ++i) {
        float v = scroll->velocity().x, x = X();
        Step();
        EXPECT_NEAR(scroll->velocity().x, v * keep, std::fabs(v) * 1e-5f) << "frame " << i;
        // The speed is cut before the content moves, so the step uses v * keep and not v.
        EXPECT_NEAR(X() - x, v * keep * dt, 1e-2f) << "frame " << i;
    }
    // After one second of coasting the speed is 13.5 % of what it was.
    float v0 = scroll->velocity().x;
    Step(60);
    EXPECT_NEAR(scroll->velocity().x, v0 * 0.135f, std::fabs(v0) * 1e-3f);
    // It comes to rest inside the content's range.
    EXPECT_TRUE(runtime.RunUntil([&] { return scroll->velocity().x == 0.0f; }, 600));
    EXPECT_LE(X(), 0.0f);
    EXPECT_GE(X(), -1500.0f);
}

TEST_F(Scrolling, WithoutInertiaTheContentStopsOnRelease) {
    scroll->m_Inertia = false;
    Flick(-40.0f, 6);
    float x = X();
    Step(5);
    EXPECT_EQ(X(), x);
    EXPECT_EQ(scroll->velocity().x, 0.0f);
}

TEST_F(Scrolling, NormalisedPositionRunsFromTheLeftEndToTheRightEnd) {
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-5f);
    // Gives the view some speed, so that the check for zero below has something to stop.
    scroll->SetVelocity({-500, 0});
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(X(), -1500.0f, 1e-2f);
    EXPECT_EQ(scroll->velocity().x, 0.0f); // a programmed move stops the coasting
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(X(), -750.0f, 1e-2f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(Scrolling, WheelMovesByTheSensitivityAndZeroSensitivityIgnoresIt) {
    scroll->SetHorizontalNormalizedPosition(0.5f);
    scroll->m_ScrollSensitivity = 30.0f;
    events->QueueWheel(Centre(), {0, 1});
    Step();
    // From -750, one notch at a sensitivity of 30 moves the content to -780. The vertical wheel
    // drives the horizontal axis here, as vertical scrolling is off.
    EXPECT_NEAR(X(), -780.0f, 1e-2f);
    scroll->m_ScrollSensitivity = 0.0f;
    events->QueueWheel(Centre(), {0, 1});
    Step();
    EXPECT_NEAR(X(), -780.0f, 1e-2f);
}

TEST_F(Scrolling, DragNotificationsReachOtherComponentsOnTheObject) {
    auto* listener = scroll->gameObject()->AddComponent<DragListener>();
    Step();
    Flick(-40.0f, 3);
    events->QueueWheel(Centre(), {0, -1});
    Step();
    // The flick has three moves but may report a single begin, and the ScrollRect on the same
    // object must not keep the events to itself.
    EXPECT_EQ(listener->log, (std::vector<std::string>{"begin", "end", "scroll"}));
}

TEST_F(Scrolling, ContentFollowsTheFingerOnceTheDragBegins) {
    Vector2 p = Centre();
    Down(0, p);
    Move(0, p + Vector2{-20, 0}); // the drag begins here
    Move(0, p + Vector2{-120, 0});
    // The offset counts from where the drag began, not from the press: 120 - 20 = 100.
    EXPECT_NEAR(X(), -100.0f, 1e-3f);
    Up(0, p + Vector2{-120, 0});
}

TEST_F(Scrolling, ElasticViewResistsOverscrollAndSpringsBack) {
    Vector2 p = Centre();
    Down(0, p);
    Move(0, p + Vector2{20, 0});
    Move(0, p + Vector2{220, 0});
    // Pulled 200 past the left end, the content gives way by less.
    EXPECT_GT(X(), 0.0f);
    EXPECT_LT(X(), 200.0f);
    Up(0, p + Vector2{220, 0});
    // Both conditions are needed, since the content could pass through 0 while still moving.
    EXPECT_TRUE(
        runtime.RunUntil([&] { return std::fabs(X()) < 0.01f && scroll->velocity().x == 0.0f; }, 120));
}

TEST_F(Scrolling, ClampedViewStopsAtTheEnds) {
    scroll->m_MovementType = ScrollRect::MovementType::Clamped;
    // The content already rests at its left end, so all 300 of this rightward pull goes past it.
    // The frames that follow show that no leftover speed carries it on.
    Flick(60.0f, 5);
    EXPECT_EQ(X(), 0.0f);
    Step(30);
    EXPECT_EQ(X(), 0.0f);
}

} // namespace
