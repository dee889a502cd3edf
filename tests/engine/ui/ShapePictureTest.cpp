// A picture of many shapes in one graphic: each shape lands where it is placed from the rectangle's
// centre, in its own colour times the graphic's, and a change to the shapes shows in the next mesh.
#include "engine/ui/ShapePicture.h"
#include "UIFixture.h"

using namespace Engine;

namespace {

using ShapePictures = Testing::UITest;

TEST_F(ShapePictures, ShapesArePlacedFromTheCentreInTheirColoursTimesTheGraphics) {
    // A rectangle whose pivot is at its bottom-left: the shapes still sit around its centre.
    RectTransform* rt = Rect("picture", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {200, 100});
    auto* picture = rt->gameObject()->AddComponent<ShapePicture>();
    picture->Add({ImageShape::Rectangle, {-50, 0}, {20, 40}, {1, 0, 0, 1}});
    picture->Add({ImageShape::Ellipse, {50, 10}, {40, 40}, {0, 0.5f, 1, 0.5f}});
    UIMesh mesh;
    picture->PopulateMesh(mesh, Color{1, 1, 1, 0.5f});
    // A fan per shape: the centre vertex first.
    ASSERT_FALSE(mesh.vertices.empty());
    EXPECT_EQ(mesh.vertices[0].position, (Vector2{50, 50})) << "rectangle centre";
    EXPECT_EQ(mesh.vertices[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_NEAR(mesh.Area(), 20.0f * 40.0f + 3.14159f * 20.0f * 20.0f, 20.0f);
    const UIVertex& disc = mesh.vertices[5];
    EXPECT_EQ(disc.position, (Vector2{150, 60})) << "ellipse centre";
    EXPECT_EQ(disc.color, (Color{0, 0.5f, 1, 0.25f}));

    picture->Clear();
    picture->Add({ImageShape::RoundedRectangle, {}, {100, 50}, Color::white(), 10.0f});
    mesh.Clear();
    picture->PopulateMesh(mesh, Color::white());
    EXPECT_NEAR(mesh.Area(), 100.0f * 50.0f - (4.0f - 3.14159f) * 100.0f, 10.0f) << "only the new shape";
    EXPECT_FALSE(picture->m_RaycastTarget) << "a picture lets touches through";
}

} // namespace
