// What a 2D collision callback receives: both sides of the contact, its points with normals and the
// relative velocity measured before the solver changed the velocities.
#pragma once
#include "engine/base/Vector2.h"
#include <array>
#include <span>

namespace Engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vector2 point;           ///< World position of the contact.
    Vector2 normal;          ///< Unit normal pointing from the other collider towards the receiving one.
    float separation = 0.0f; ///< Negative while the shapes overlap.
};

/// Valid only during the callback; copy the values you keep. Pointers are non-owning.
class Collision2D {
public:
    static constexpr int MAX_CONTACTS = 4;

    /// The collider that was hit (the other side).
    Collider2D* collider() const { return mCollider; }
    /// The other side's rigid body; null when it is a static collider without one.
    Rigidbody2D* rigidbody() const { return mRigidbody; }
    /// The other side's object (of its rigid body when it has one, else of its collider).
    GameObject* gameObject() const;
    /// The receiving side's own collider.
    Collider2D* otherCollider() const { return mOtherCollider; }
    /// The receiving side's own rigid body, or null.
    Rigidbody2D* otherRigidbody() const { return mOtherRigidbody; }
    /// The other side's velocity minus the receiving side's, taken before the solve.
    Vector2 relativeVelocity() const { return mRelativeVelocity; }
    int contactCount() const { return mContactCount; }
    std::span<const ContactPoint2D> contacts() const {
        return {mContacts.data(), static_cast<size_t>(mContactCount)};
    }
    const ContactPoint2D& GetContact(int index) const { return mContacts[static_cast<size_t>(index)]; }

private:
    friend class PhysicsWorld2D;
    Collider2D* mCollider = nullptr;
    Rigidbody2D* mRigidbody = nullptr;
    Collider2D* mOtherCollider = nullptr;
    Rigidbody2D* mOtherRigidbody = nullptr;
    Vector2 mRelativeVelocity;
    std::array<ContactPoint2D, MAX_CONTACTS> mContacts{};
    int mContactCount = 0;
};

} // namespace Engine
