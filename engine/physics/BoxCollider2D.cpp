// BoxCollider2D: its local shape for the world to build, and the setters that rebuild it.
#include "engine/physics/BoxCollider2D.h"

namespace Engine {

void BoxCollider2D::SetSize(Vector2 size) {
    mSize = size;
    MarkShapeChanged();
}

void BoxCollider2D::LocalShape(ColliderShape2D& out) const {
    out.kind = ColliderShape2D::Kind::Polygon;
    out.center = {};
    out.radius = 0.0f;
    out.loop = false;
    out.points.clear();
    const Vector2 h = mSize * 0.5f, o = offset();
    for (Vector2 corner : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}})
        out.points.push_back(o + corner);
}

} // namespace Engine
