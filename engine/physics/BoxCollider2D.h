// A rectangle collider centred on the offset, in local units.
#pragma once
#include "engine/physics/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return mSize; }
    /// Both sides must be above 0.
    void SetSize(Vector2 size);
    void LocalShape(ColliderShape2D& out) const override;

private:
    Vector2 mSize = Vector2::one();
};

} // namespace Engine
