// A chain of two-sided line segments (walls, rails) in local units; with loop set it closes itself.
#pragma once
#include "engine/physics/Collider2D.h"
#include <vector>

namespace Engine {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return mPoints; }
    /// At least two points, consecutive points apart.
    void SetPoints(std::vector<Vector2> points);
    bool loop() const { return mLoop; }
    void SetLoop(bool loop);
    void LocalShape(ColliderShape2D& out) const override;

private:
    std::vector<Vector2> mPoints{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool mLoop = false;
};

} // namespace Engine
