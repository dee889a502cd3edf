// PolygonCollider2D: its local shape for the world to build, and the setters that rebuild it.
#include "engine/physics/PolygonCollider2D.h"

namespace Engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    mPoints = std::move(points);
    MarkShapeChanged();
}

void PolygonCollider2D::LocalShape(ColliderShape2D& out) const {
    out.kind = ColliderShape2D::Kind::Polygon;
    out.center = {};
    out.radius = 0.0f;
    out.loop = false;
    out.points.clear();
    for (Vector2 p : mPoints)
        out.points.push_back(p + offset());
}

} // namespace Engine
