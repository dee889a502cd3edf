// PolygonCollider2D: its local shape for the world to build, and the setters that rebuild it.
#include "engine/physics/PolygonCollider2D.h"

namespace Engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    mPoints = std::move(points);
    MarkShapeChanged();
}

ColliderShape2D PolygonCollider2D::LocalShape() const {
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Polygon;
    s.points.reserve(mPoints.size());
    for (Vector2 p : mPoints)
        s.points.push_back(p + offset());
    return s;
}

} // namespace Engine
