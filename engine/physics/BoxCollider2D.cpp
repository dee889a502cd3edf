// BoxCollider2D: its local shape for the world to build, and the setters that rebuild it.
#include "engine/physics/BoxCollider2D.h"

namespace Engine {

void BoxCollider2D::SetSize(Vector2 size) {
    mSize = size;
    MarkShapeChanged();
}

ColliderShape2D BoxCollider2D::LocalShape() const {
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Polygon;
    Vector2 h = mSize * 0.5f, o = offset();
    s.points = {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y},
                o + Vector2{-h.x, h.y}};
    return s;
}

} // namespace Engine
