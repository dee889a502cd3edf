/*
 * Checks where rectangles end up on the screen: from their own anchors, from a canvas scaler, and
 * from a horizontal layout group. Two table-driven suites cover placement and scaling with
 * hand-computed results, and single tests cover resizing, direct transform moves and point
 * conversion. The row tests share a fixture that builds three items and lays them out once, then
 * change something and lay out again. Which call brings a change into effect matters there: hiding
 * a child needs just a layout pass, while resizing one also needs SetDirty.
 */
#include "UIFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include <cmath>

using namespace Engine;

namespace {

// One rectangle inside the 800 x 400 parent that stands at (100, 50). The size is added to the
// span between the anchors, so it may be zero or negative when they are apart.
struct PlacementCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    // Expected world rectangle (screen pixels): bottom-left corner and size.
    float x, y, w, h;
};

class Placement : public Testing::UITest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, AnchorsPivotAndPositionGiveTheWorldRectangle) {
    const PlacementCase& c = GetParam();
    // A parent that is not the whole screen, so anchors relative to the parent show.
    RectTransform* parent = Rect("parent", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {800, 400});
    RectTransform* rt =
        Rect("r", parent->gameObject(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    // Corner 0 is the bottom left and corner 2 the top right, so their difference is the size.
    auto corners = Testing::ScreenCorners(rt);
    EXPECT_NEAR(corners[0].x, c.x, 1e-3f) << c.what;
    EXPECT_NEAR(corners[0].y, c.y, 1e-3f) << c.what;
    EXPECT_NEAR(corners[2].x - corners[0].x, c.w, 1e-3f) << c.what;
    EXPECT_NEAR(corners[2].y - corners[0].y, c.h, 1e-3f) << c.what;
}

// The pivot is placed at the anchor point plus the position, and the rectangle is laid around it.
// For the top-right corner case the anchor is at (900, 450), the pivot goes to (890, 430), and
// taking off the full size of 50 x 60 gives (840, 370). For the inset case the span of 800 x 400
// shrinks to 760 x 380 around the centre (500, 250), giving (120, 60).
INSTANTIATE_TEST_SUITE_P(
    Table, Placement,
    ::testing::Values(
        PlacementCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 400, 200, 200, 100},
        PlacementCase{"centred, moved",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {30, -20},
                      {200, 100},
                      430,
                      180,
                      200,
                      100},
        PlacementCase{"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, 110, 70, 50, 60},
        PlacementCase{"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60}, 840, 370, 50, 60},
        PlacementCase{"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 100, 50, 800, 400},
        PlacementCase{
            "stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, 120, 60, 760, 380},
        PlacementCase{"stretched wide, bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, 100, 55, 800, 30},
        PlacementCase{"right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, 500, 50, 400, 400},
        PlacementCase{"pivot moves the rectangle",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {1, 0},
                      {0, 0},
                      {100, 100},
                      400,
                      250,
                      100,
                      100}));

// A match of 0 follows the width and 1 the height; the Expand and Shrink rows leave it at 0.
struct ScalerCase {
    Vector2 screen;
    ScreenMatchMode mode;
    float match;
    float scale;
};

class Scaler : public Testing::UITest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(Scaler, ScaleFactorAndCanvasSizeFollowTheReferenceResolution) {
    const ScalerCase& c = GetParam();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->m_ReferenceResolution = {1920, 1080};
    scaler->m_ScreenMatchMode = c.mode;
    scaler->m_MatchWidthOrHeight = c.match;
    // The scaler is fully set up before the screen size is given, and the results are read with no
    // Step in between.
    ui().SetScreenSize(c.screen);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    Vector2 size = canvas->rectTransform()->size();
    // The canvas is measured in reference units. A 2560 x 1080 screen matched by width has scale
    // 1.333, so the canvas is 1920 x 810.
    EXPECT_NEAR(size.x, c.screen.x / c.scale, 1e-2f);
    EXPECT_NEAR(size.y, c.screen.y / c.scale, 1e-2f);
    // The canvas covers the screen exactly whatever the scale.
    auto corners = Testing::ScreenCorners(canvas->rectTransform());
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-2f);
    EXPECT_NEAR(corners[2].x, c.screen.x, 1e-2f);
    EXPECT_NEAR(corners[2].y, c.screen.y, 1e-2f);
}

// At 1280 x 1080 the width ratio is 0.667 and the height ratio 1. Expand takes the smaller, so the
// whole reference area fits, and Shrink takes the larger.
INSTANTIATE_TEST_SUITE_P(
    Table, Scaler,
    ::testing::Values(ScalerCase{{1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
                      ScalerCase{{960, 540}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 0.5f},
                      ScalerCase{{2560, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
                      ScalerCase{{2560, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2560.0f / 1920.0f},
                      // Halfway between width (2/3) and height (1) in log space: sqrt(2/3).
                      ScalerCase{{1280, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.8164966f},
                      ScalerCase{{1280, 1080}, ScreenMatchMode::Expand, 0.0f, 1280.0f / 1920.0f},
                      ScalerCase{{1280, 1080}, ScreenMatchMode::Shrink, 0.0f, 1.0f},
                      // A phone in landscape, matching height.
                      ScalerCase{{2340, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f}),
    [](const auto& info) {
        // GoogleTest wants unique names without dots or other punctuation, so the match is written
        // as a whole percentage: 0.5 at 1280 x 1080 becomes "1280x1080Match50".
        const ScalerCase& c = info.param;
        const char* mode = c.mode == ScreenMatchMode::Expand   ? "Expand"
                           : c.mode == ScreenMatchMode::Shrink ? "Shrink"
                                                               : "Match";
        return std::to_string(static_cast<int>(c.screen.x)) + "x" +
               std::to_string(static_cast<int>(c.screen.y)) + mode +
               std::to_string(static_cast<int>(c.match * 100));
    });

using Layout = Testing::UITest;

// A zero width would make the ratio of screen to reference infinite. One zero component is enough
// to expect scale 1, even though the height is usable.
TEST_F(Layout, ZeroReferenceResolutionKeepsScaleOne) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->m_ReferenceResolution = {0, 1080};
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(Layout, ScreenPointConvertsToLocalCoordinatesOfAScaledRectangle) {
    // The scaler's default reference resolution matters here: 960 pixels must stand for 1920
    // units, a scale of 0.5. Pixel 240 is then unit 480, and the centre is at 960.
    canvasObject->AddComponent<CanvasScaler>();
    ui().SetScreenSize({960, 540});
    RectTransform* zone = Rect("zone", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Vector2 local;
    ASSERT_TRUE(zone->ScreenPointToLocalPoint({240, 270}, nullptr, local));
    // A quarter of the way across the screen is 480 reference units left of the centre.
    EXPECT_NEAR(local.x, -480.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    // Containment is asked in screen pixels, not reference units: the screen's corner is inside
    // and one pixel past its width is not.
    EXPECT_TRUE(zone->ContainsScreenPoint({0, 0}, nullptr));
    EXPECT_FALSE(zone->ContainsScreenPoint({961, 10}, nullptr));
}

TEST_F(Layout, ParentResizeMovesAnchoredChildren) {
    RectTransform* parent = Rect("parent", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 200});
    RectTransform* child = Rect("child", parent->gameObject(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    // The parent's pivot is its bottom-left corner, so it grows right and up. The child's anchor
    // and pivot are both the top-right corner, so that corner goes with the parent's from (400,
    // 200) to (800, 300).
    parent->SetSizeDelta({800, 300});
    auto corners = Testing::ScreenCorners(child);
    EXPECT_NEAR(corners[2].x, 800.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 300.0f, 1e-3f);
}

TEST_F(Layout, MovingTheTransformDirectlyBecomesTheAnchoredPosition) {
    RectTransform* rt = Rect("r", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    // Position animations write the transform; the rectangle keeps the move through later passes.
    Vector3 lp = rt->gameObject()->transform().localPosition();
    rt->gameObject()->transform().SetLocalPosition({lp.x + 25.0f, lp.y, 0});
    Step();
    EXPECT_NEAR(rt->anchoredPosition().x, 125.0f, 1e-3f);
    // The pivot is now at 125 and half the width is 25, so the left edge is at 100.
    EXPECT_NEAR(Testing::ScreenCorners(rt)[0].x, 100.0f, 1e-3f);
}

class RowLayout : public Testing::UITest {
protected:
    HorizontalLayoutGroup* row = nullptr;
    std::vector<RectTransform*> items;
    // The base SetUp has to run first because Rect builds on the canvas it makes. The items are
    // anchored to the centre and differ in width alone, so any row order seen in the tests comes
    // from the layout group.
    void SetUp() override {
        UITest::SetUp();
        RectTransform* rt = Rect("row", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 200});
        row = rt->gameObject()->AddComponent<HorizontalLayoutGroup>();
        row->SetPadding({10, 20, 5, 5});
        row->SetSpacing(5);
        for (float w : {100.0f, 50.0f, 80.0f})
            items.push_back(
                Rect("item", rt->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {w, 40}));
        ui().UpdateLayout();
    }
    float Left(int i) const { return Testing::ScreenCorners(items[i])[0].x; }
    float Top(int i) const { return Testing::ScreenCorners(items[i])[1].y; }
};

TEST_F(RowLayout, PlacesChildrenLeftToRightWithPaddingAndSpacing) {
    // The left padding is 10, then each item adds its width and a spacing of 5: 10 + 100 + 5 =
    // 115, and 115 + 50 + 5 = 170.
    EXPECT_NEAR(Left(0), 10.0f, 1e-3f);
    EXPECT_NEAR(Left(1), 115.0f, 1e-3f);
    EXPECT_NEAR(Left(2), 170.0f, 1e-3f);
    EXPECT_NEAR(Top(0), 195.0f, 1e-3f); // upper alignment below the top padding
    EXPECT_NEAR(row->preferredWidth(), 10 + 100 + 5 + 50 + 5 + 80 + 20, 1e-3f);
}

TEST_F(RowLayout, ChildAlignmentCentresTheRow) {
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    ui().UpdateLayout();
    // The preferred width is 270, so 730 is left over. Half of it goes before the row and the
    // first item starts at 375.
    float surplus = 1000.0f - row->preferredWidth();
    EXPECT_NEAR(Left(0), 10.0f + surplus * 0.5f, 1e-3f);
    EXPECT_NEAR(Testing::ScreenCorners(items[0])[0].y, 80.0f,
                1e-3f); // (200 - 10 - 40) / 2 + 5 from the bottom
}

// Hiding or showing a child asks for the rebuild by itself.
TEST_F(RowLayout, InactiveChildrenAreSkippedAndShowingOneMakesRoomAgain) {
    items[1]->gameObject()->SetActive(false);
    ui().UpdateLayout();
    // A hidden child gives up its spacing as well as its width, so the third item moves back by
    // 55, from 170 to 115.
    EXPECT_NEAR(Left(2), 115.0f, 1e-3f);
    items[1]->gameObject()->SetActive(true);
    ui().UpdateLayout();
    EXPECT_NEAR(Left(2), 170.0f, 1e-3f);
}

TEST_F(RowLayout, ChangesToChildrenWaitForARebuildRequest) {
    items[0]->SetSizeDelta({200, 40});
    ui().UpdateLayout();
    // A layout pass alone does not rearrange the row after a child is resized, so the second item
    // stays put.
    EXPECT_NEAR(Left(1), 115.0f, 1e-3f);
    row->SetDirty();
    Step();
    // With the rebuild requested, the new width counts: 10 + 200 + 5 = 215.
    EXPECT_NEAR(Left(1), 215.0f, 1e-3f);
}

TEST_F(RowLayout, ContentSizeFitterSizesTheRowToItsChildren) {
    row->gameObject()->AddComponent<ContentSizeFitter>()->m_HorizontalFit = FitMode::PreferredSize;
    // Rebuild is called directly, with no layout pass or frame after it, and must already bring
    // the row from 1000 down to its preferred 270.
    row->Rebuild();
    EXPECT_NEAR(RectTransform::Of(row->gameObject())->size().x, 270.0f, 1e-3f);
}

} // namespace
