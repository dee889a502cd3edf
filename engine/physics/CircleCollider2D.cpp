// CircleCollider2D: its local shape for the world to build, and the setters that rebuild it.
#include "engine/physics/CircleCollider2D.h"

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
    mRadius = radius;
    MarkShapeChanged();
}

ColliderShape2D CircleCollider2D::LocalShape() const {
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Circle;
    s.center = offset();
    s.radius = mRadius;
    return s;
}

} // namespace Engine
