// EdgeCollider2D: its local shape for the world to build, and the setters that rebuild it.
#include "engine/physics/EdgeCollider2D.h"

namespace Engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    mPoints = std::move(points);
    MarkShapeChanged();
}

void EdgeCollider2D::SetLoop(bool loop) {
    mLoop = loop;
    MarkShapeChanged();
}

void EdgeCollider2D::LocalShape(ColliderShape2D& out) const {
    out.kind = ColliderShape2D::Kind::Edges;
    out.center = {};
    out.radius = 0.0f;
    out.loop = mLoop;
    out.points.clear();
    for (Vector2 p : mPoints)
        out.points.push_back(p + offset());
}

} // namespace Engine
