// A 3D box in its object's local space; its overlap volume is the world-aligned box around it.
#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return mCenter; }
    void SetCenter(Vector3 center) { mCenter = center; }
    Vector3 size() const { return mSize; }
    void SetSize(Vector3 size) { mSize = size; }
    Bounds bounds() const override;

private:
    Vector3 mCenter;
    Vector3 mSize = Vector3::one();
};

} // namespace Engine
