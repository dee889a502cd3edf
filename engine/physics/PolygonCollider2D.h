// A convex polygon collider of 3 to 8 corners in local units; a non-convex outline uses its hull.
#pragma once
#include "engine/physics/Collider2D.h"
#include <vector>

namespace Engine {

class PolygonCollider2D : public Collider2D {
public:
    static constexpr int MAX_POINTS = 8;
    const std::vector<Vector2>& points() const { return mPoints; }
    void SetPoints(std::vector<Vector2> points);
    void LocalShape(ColliderShape2D& out) const override;

private:
    std::vector<Vector2> mPoints{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace Engine
