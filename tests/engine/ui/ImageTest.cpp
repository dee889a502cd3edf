/*
 * Checks how an Image turns its settings into geometry and how that geometry reaches the draw
 * list. The shape and fill tests call PopulateMesh directly and compare the mesh's area with that
 * of the ideal shape, so they do not depend on how the triangles are cut. The bounds test compares
 * GetWorldBounds with a box worked out from the rectangle's corners after each of several
 * transform changes. The draw-list tests fill one UIDrawList through BuildDrawList and read back
 * commands, vertices and colours, so a change shows up there after another build.
 */
#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"
#include <cmath>

using namespace Engine;

namespace {

using Images = Testing::UITest;

// Builds the mesh afresh on each call, so a test can change the image's fields and measure again
// without running a frame.
float MeshArea(const Image* img) {
    UIMesh mesh;
    img->PopulateMesh(mesh, Color::white());
    return mesh.Area();
}

TEST_F(Images, FillAmountIsClampedAlsoThroughTheAnimatableProperty) {
    Image* img = Box("img", {}, {100, 100});
    // Values inside 0 to 1 must come back bit for bit, hence the exact comparison; -0.5 is held at
    // 0 and 7 at 1.
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {7.0f, 1.0f}}) {
        img->SetFillAmount(in);
        EXPECT_EQ(img->fillAmount(), out);
    }
    const Component::FloatProperty* prop = img->FindFloatProperty("fillAmount");
    ASSERT_NE(prop, nullptr);
    // Writing through the property must meet the same clamp as SetFillAmount: 2 goes in and 1 is
    // read back.
    prop->set(2.0f);
    EXPECT_EQ(prop->get(), 1.0f);
    for (const char* name : {"color.r", "color.g", "color.b", "color.a"})
        EXPECT_NE(img->FindFloatProperty(name), nullptr) << name;
    img->FindFloatProperty("color.a")->set(0.25f);
    EXPECT_EQ(img->color().a, 0.25f);
}

// One fill setting and the part of the image's area it should leave visible.
struct FillCase {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    // Share of the full square; radial fills of a square are exact at multiples of 45 degrees.
    float expectedShare;
};

class Fill : public Testing::UITest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, FilledAreaFollowsTheFillAmount) {
    const FillCase& c = GetParam();
    Image* img = Box("img", {}, {200, 200});
    img->m_Type = ImageType::Filled;
    img->m_FillMethod = c.method;
    img->m_FillOrigin = c.origin;
    img->m_FillClockwise = c.clockwise;
    img->SetFillAmount(c.amount);
    // The full square is 200 x 200 = 40000, so a share of 0.3 expects 12000, give or take one
    // square unit.
    EXPECT_NEAR(MeshArea(img), 40000.0f * c.expectedShare, 1.0f);
}

// The amounts 0 and 1 cover the empty and the full mesh. The radial amounts are eighths of a turn:
// 0.125 is 45 degrees and 0.625 is 225, where the sweep's edge meets a corner or the middle of a
// side.
INSTANTIATE_TEST_SUITE_P(
    Table, Fill,
    ::testing::Values(FillCase{FillMethod::Horizontal, FillOrigin::Left, true, 0.3f, 0.3f},
                      FillCase{FillMethod::Horizontal, FillOrigin::Right, true, 0.75f, 0.75f},
                      FillCase{FillMethod::Horizontal, FillOrigin::Left, true, 0.0f, 0.0f},
                      FillCase{FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f, 0.25f},
                      FillCase{FillMethod::Radial360, FillOrigin::Top, false, 0.125f, 0.125f},
                      FillCase{FillMethod::Radial360, FillOrigin::Left, true, 0.625f, 0.625f},
                      FillCase{FillMethod::Radial360, FillOrigin::Right, true, 1.0f, 1.0f},
                      FillCase{FillMethod::Radial360, FillOrigin::Bottom, true, 0.0f, 0.0f}));

TEST_F(Images, RadialFillSweepsFromTheOriginInTheChosenDirection) {
    Image* img = Box("img", {}, {200, 200});
    img->m_Type = ImageType::Filled;
    img->m_FillMethod = FillMethod::Radial360;
    img->m_FillOrigin = FillOrigin::Bottom;
    img->SetFillAmount(0.25f);
    // Averages the vertices without weighting by area, so the result is no true centroid, but its
    // sign still tells which side of the middle the wedge lies on. An empty mesh gives 0 / 0, a
    // NaN that fails both comparisons below.
    auto centroidX = [&] {
        UIMesh mesh;
        img->PopulateMesh(mesh, Color::white());
        float sum = 0.0f;
        for (auto& v : mesh.vertices)
            sum += v.position.x;
        return sum / static_cast<float>(mesh.vertices.size());
    };
    // Clockwise from the bottom (y up) goes towards the left, counter-clockwise towards the right.
    EXPECT_LT(centroidX(), 0.0f);
    // The first expectation relies on a new image filling clockwise, as the flag has not been set
    // until here.
    img->m_FillClockwise = false;
    EXPECT_GT(centroidX(), 0.0f);
}

TEST_F(Images, EllipseCoversItsInscribedArea) {
    Image* img = Box("img", {}, {200, 100});
    img->m_Shape = ImageShape::Ellipse;
    // The half-axes are 100 and 50, giving about 15708. The one percent of slack leaves room for a
    // curved edge built from straight segments.
    EXPECT_NEAR(MeshArea(img), Mathf::PI * 100.0f * 50.0f, 0.01f * Mathf::PI * 5000.0f);
    img->m_Type = ImageType::Filled;
    img->m_FillMethod = FillMethod::Horizontal;
    img->SetFillAmount(0.5f);
    // The ellipse is symmetric about its vertical axis, so a horizontal fill of one half leaves
    // exactly half the area, about 7854.
    EXPECT_NEAR(MeshArea(img), Mathf::PI * 2500.0f, 0.01f * Mathf::PI * 2500.0f);
}

// The four corners lose (4 - pi) r^2 between them; a radius beyond half the short side is held there,
// which makes a pill of a wide box.
TEST_F(Images, RoundedRectangleLosesItsCornersAndClampsTheRadius) {
    Image* img = Box("img", {}, {200, 100});
    img->m_Shape = ImageShape::RoundedRectangle;
    img->m_CornerRadius = 20.0f;
    // With r = 20 the corners lose about 343 of the 20000. The tolerance is a share of that loss,
    // not of the whole area, so a plain rectangle would fail.
    const float lost = (4.0f - Mathf::PI) * 400.0f;
    EXPECT_NEAR(MeshArea(img), 20000.0f - lost, 0.05f * lost); // arcs drawn as chords
    img->m_CornerRadius = 500.0f;
    // The radius of 500 is held at 50, half the height: a 100 x 100 middle plus two half discs of
    // radius 50, about 17854 in all.
    const float pill = 100.0f * 100.0f + Mathf::PI * 2500.0f;
    EXPECT_NEAR(MeshArea(img), pill, 0.005f * pill);
    img->m_Type = ImageType::Filled;
    img->m_FillMethod = FillMethod::Horizontal;
    img->SetFillAmount(0.5f);
    EXPECT_NEAR(MeshArea(img), pill * 0.5f, 0.005f * pill);
}

// Cameras cull graphics by these bounds: they must be the box around the rectangle's world corners,
// also under a turned, unevenly scaled parent and with the pivot off-centre, and follow a parent's move.
TEST_F(Images, WorldBoundsAreTheBoxAroundTheWorldCorners) {
    GameObject* panel =
        Rect("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, -20}, {300, 200})->gameObject();
    RectTransform* rt = Rect("img", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.2f, 0.9f}, {10, 5}, {120, 60});
    Image* img = rt->gameObject()->AddComponent<Image>();
    // Each call runs the layout first, so bounds and corners are both read after the latest
    // change. The ASSERT returns from the lambda alone, so the later stages still run if one has
    // no bounds.
    auto expectBoxAroundCorners = [&](const char* what) {
        ui().UpdateLayout();
        Engine::Rect b;
        ASSERT_TRUE(img->GetWorldBounds(b));
        // The limits start far outside any coordinate used here, so the first corner replaces all
        // four.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vector3& c : rt->GetWorldCorners()) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        EXPECT_NEAR(b.xMin(), x0, 1e-2f) << what;
        EXPECT_NEAR(b.xMax(), x1, 1e-2f) << what;
        EXPECT_NEAR(b.yMin(), y0, 1e-2f) << what;
        EXPECT_NEAR(b.yMax(), y1, 1e-2f) << what;
    };
    expectBoxAroundCorners("plain");
    // The changes pile up: each stage keeps the turns and scales of the ones before it.
    panel->transform().SetLocalEulerAngles({0, 0, 30});
    expectBoxAroundCorners("turned parent");
    panel->transform().SetLocalScale({2.0f, 2.0f, 1});
    expectBoxAroundCorners("turned and scaled parent");
    rt->gameObject()->transform().SetLocalEulerAngles({0, 0, -75});
    rt->gameObject()->transform().SetLocalScale({1.5f, 0.5f, 1});
    expectBoxAroundCorners("turned, unevenly scaled node");
    // Nothing on the image's own object changes here, so bounds kept from the previous read would
    // be out of date unless the parent's move is noticed.
    panel->transform().SetLocalPosition(panel->transform().localPosition() + Vector3{300, 100, 0});
    expectBoxAroundCorners("parent moved after the last read");
}

class DrawList : public Testing::UITest {
protected:
    UIDrawList list;
    // Returns null when the graphic was not drawn. The pointer leads into list.commands, so fetch
    // it again after each BuildDrawList.
    const UIDrawCommand* CommandOf(const Graphic* g) {
        for (auto& c : list.commands)
            if (c.graphic == g) return &c;
        return nullptr;
    }
    // Call this for a graphic that has a command, as the lookup's result is used without a null
    // check. The vertex is reached through the index buffer because firstIndex counts indices, not
    // vertices.
    Color FirstColour(const Graphic* g) {
        const UIDrawCommand* c = CommandOf(g);
        return list.mesh.vertices[list.mesh.indices[c->firstIndex]].color;
    }
};

TEST_F(DrawList, NestedGroupsMultiplyTheirAlphaIntoTheColour) {
    auto* outer = Rect("outer", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* inner = Rect("inner", outer->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    Image* img = Box("img", {}, {10, 10}, inner->gameObject());
    img->SetColor({1, 0, 0, 0.8f});
    ui().BuildDrawList(list);
    // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_NEAR(FirstColour(img).a, 0.2f, 1e-5f);
    // A group that ignores its parents stops the product there.
    innerGroup->m_IgnoreParentGroups = true;
    ui().BuildDrawList(list);
    // The inner group's own alpha still counts, so 0.5 * 0.8 = 0.4 remains.
    EXPECT_NEAR(FirstColour(img).a, 0.4f, 1e-5f);
    // Fully transparent graphics are not drawn; the "alpha" property drives the group.
    innerGroup->FindFloatProperty("alpha")->set(0.0f);
    ui().BuildDrawList(list);
    EXPECT_EQ(CommandOf(img), nullptr);
}

// The canvas that must draw last is created before the one that must draw first, so creation order
// cannot give the expected result. The fixture's own canvas has to land between the orders -1 and
// 5.
TEST_F(DrawList, CanvasesDrawBySortingOrderAndGraphicsInHierarchyOrder) {
    auto* top = GameObject::Create("Top")->AddComponent<Canvas>();
    top->m_SortingOrder = 5;
    Image* over = FullScreen("over", top->gameObject());
    Image* first = Box("first", {}, {10, 10});
    Image* second = Box("second", {}, {10, 10});
    auto* under = GameObject::Create("Under")->AddComponent<Canvas>();
    under->m_SortingOrder = -1;
    Image* bottom = FullScreen("bottom", under->gameObject());
    ui().BuildDrawList(list);
    std::vector<const Graphic*> order;
    for (auto& c : list.commands)
        order.push_back(c.graphic);
    EXPECT_EQ(order, (std::vector<const Graphic*>{bottom, first, second, over}));
    // Vertices are screen pixels: the full-screen image spans the screen.
    const UIDrawCommand* c = CommandOf(over);
    // Starting from 0 is enough because the right edge alone is checked.
    float maxX = 0;
    for (int i = 0; i < c->indexCount; ++i)
        maxX = std::max(maxX, list.mesh.vertices[list.mesh.indices[c->firstIndex + i]].position.x);
    EXPECT_NEAR(maxX, 1920.0f, 1e-3f);
}

} // namespace
