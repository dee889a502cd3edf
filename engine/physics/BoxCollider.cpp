// BoxCollider: the world-aligned bounds of its transformed box.
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

namespace Engine {

// Wraps the eight corners after transforming them, because rotation can make different corners the
// extremes.
Bounds BoxCollider::bounds() const {
    const Transform& t = gameObject()->transform();
    const Vector3 h = mSize * 0.5f;
    Bounds b{t.TransformPoint(mCenter - h), Vector3::zero()};
    for (int i = 1; i < 8; ++i) {
        // Bits of i pick the signs: 5 gives +x, -y, +z.
        Vector3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        b.Encapsulate(t.TransformPoint(mCenter + corner));
    }
    return b;
}

} // namespace Engine
