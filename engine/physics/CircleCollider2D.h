// A circle collider: centre at the offset, radius in local units (scaled by the larger of x and y scale).
#pragma once
#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return mRadius; }
    /// Must be above 0; a collider without a valid shape is left out of the world with an error.
    void SetRadius(float radius);
    void LocalShape(ColliderShape2D& out) const override;

private:
    float mRadius = 0.5f;
};

} // namespace Engine
