// Tessellation of the procedural shapes into a draw list, in local space around the origin. Texture
// coordinates span the shape's size box, so an image can fill any shape (a disc crops it round).
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include <vector>

namespace Engine {

class DrawList;

enum class SpriteShape { Box, Circle, RoundedBox, Capsule, Ring, Polygon };

struct ShapeSpec {
    SpriteShape shape = SpriteShape::Box;
    /// Width and height of the shape's box (a circle is an ellipse in it).
    Vector2 size{1.0f, 1.0f};
    /// Corner radius of a rounded box, clamped to half the shorter side.
    float cornerRadius = 0.2f;
    /// Ring width as a fraction of the radius (0..1].
    float ringThickness = 0.25f;
    /// Sides of a regular polygon inscribed in the box, used when `points` is empty.
    int polygonSides = 6;
    /// Outline of a convex (or star-shaped around its centroid) polygon, in local units.
    std::vector<Vector2> points;
};

namespace Shapes {

/// Segments for a round outline of this radius in output pixels (smooth but bounded).
int SegmentsFor(float pixelRadius);
/// Appends the shape's triangles after DrawList::Begin; pixelScale is output pixels per local unit.
void Fill(DrawList& list, const ShapeSpec& spec, Color color, float pixelScale);
/// A filled outline as a fan from `center` (the soft body uses it); uv over the box `uvSize` about 0.
void FillFan(DrawList& list, Vector2 center, const std::vector<Vector2>& outline, Color color,
             Vector2 uvSize);
/// Local half extents that contain the shape.
Vector2 HalfExtents(const ShapeSpec& spec);

} // namespace Shapes
} // namespace Engine
