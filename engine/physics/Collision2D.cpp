// Collision2D accessors that need the collider and body types.
#include "engine/physics/Collision2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

GameObject* Collision2D::gameObject() const {
    if (mRigidbody) return mRigidbody->gameObject();
    return mCollider ? mCollider->gameObject() : nullptr;
}

} // namespace Engine
