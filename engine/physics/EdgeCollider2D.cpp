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

ColliderShape2D EdgeCollider2D::LocalShape() const {
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Edges;
    s.loop = mLoop;
    s.points.reserve(mPoints.size());
    for (Vector2 p : mPoints)
        s.points.push_back(p + offset());
    return s;
}

} // namespace Engine
