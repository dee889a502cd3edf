// CircleCollider2D: its local shape for the world to build, and the setters that rebuild it.
#include "engine/physics/CircleCollider2D.h"

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
    mRadius = radius;
    MarkShapeChanged();
}

void CircleCollider2D::LocalShape(ColliderShape2D& out) const {
    out.kind = ColliderShape2D::Kind::Circle;
    out.center = offset();
    out.radius = mRadius;
    out.points.clear();
    out.loop = false;
}

} // namespace Engine
