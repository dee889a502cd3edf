// Base of the 2D collider shapes. A collider belongs to the nearest enabled Rigidbody2D on its object or
// above it; without one it is static. It takes part in the world while enabled and active.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/SeenRotation.h"
#include "engine/scene/Component.h"
#include <cstdint>
#include <vector>

namespace Engine {

class PhysicsWorld2D;
class Rigidbody2D;
struct FixtureHandle2D;
struct BodyHandle2D;

/// Shape of a collider in its object's local space, before scale, rotation and position are applied.
struct ColliderShape2D {
    enum class Kind { None, Circle, Polygon, Edges };
    Kind kind = Kind::None;
    Vector2 center;              ///< Circle centre.
    float radius = 0.0f;         ///< Circle radius.
    std::vector<Vector2> points; ///< Polygon corners or edge-chain points.
    bool loop = false;           ///< Edge chain closes back to its first point.
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return mIsTrigger; }
    /// A trigger reports overlaps (OnTrigger*2D) and never pushes.
    void SetTrigger(bool trigger);
    Vector2 offset() const { return mOffset; }
    /// Shift of the shape in the object's local space.
    void SetOffset(Vector2 offset);
    float friction() const { return mFriction; }
    /// Applies to live contacts as well; the two sides mix as the square root of the product.
    void SetFriction(float friction);
    /// Restitution: 0 stops along the normal, 1 bounces back at full speed; the larger side wins.
    float bounciness() const { return mBounciness; }
    void SetBounciness(float bounciness);
    /// Slowest approach along the normal that still bounces (slower ones stop, as resting contacts
    /// should); the smaller side wins. Applies to live contacts as well.
    float bounceThreshold() const { return mBounceThreshold; }
    void SetBounceThreshold(float speed);
    /// Relative mass density among the shapes of one body (the body's mass is set on the body).
    float density() const { return mDensity; }
    void SetDensity(float density);

    /// The body this collider belongs to, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return mAttachedBody; }
    /// World-space bounding box of the shape; zero size while the collider is not in the world.
    Bounds bounds() const;
    /// bounds().extents.x, the same number: worked out again only once the shapes, or their body's x
    /// or turn, changed (which a body moving up and down leaves as they are).
    float halfWidth() const;
    /// True when the world point lies inside the shape.
    bool OverlapPoint(Vector2 point) const;
    /// True while the collider has shapes in the world.
    bool inWorld() const { return !mFixtures.empty(); }

    /// Joins the world on the nearest body above it, or as a static shape.
    void OnEnable() override;
    /// Leaves the world; ongoing contacts get their exits at once.
    void OnDisable() override;
    /// Also forgets the pairs ignored with this collider.
    void OnDestroy() override;

    /// Writes the shape in local space into `out` (all of it; the point list's storage is reused, so
    /// that attaching allocates nothing once it has grown). Subclasses describe their geometry.
    virtual void LocalShape(ColliderShape2D& out) const = 0;

protected:
    /// Rebuilds the shape in the world after a geometry setting changed.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld2D;
    template <typename F> void ForEachContact(F&& f) const;

    PhysicsWorld2D* mWorld = nullptr;
    Rigidbody2D* mAttachedBody = nullptr;
    bool mOnBodyObject = false;       ///< Shares its body's object, so it moves with the body.
    BodyHandle2D* mOwnBody = nullptr; ///< Static body of a collider without a rigid body.
    std::vector<FixtureHandle2D*> mFixtures;
    /// Counts the changes of mFixtures, so that what was worked out from them can tell it is old.
    uint32_t mFixtureStamp = 0;
    void FixturesChanged() { ++mFixtureStamp; }
    struct HalfWidth {
        uint32_t stamp = ~0u;
        uint32_t x = 0, sin = 0, cos = 0; ///< The body's x and turn, bit for bit.
        float value = 0.0f;
    };
    mutable HalfWidth mHalfWidth;
    bool mIsTrigger = false;
    bool mShapeError = false; ///< The last build failed and was reported.
    float mFriction = 0.4f;
    float mBounciness = 0.0f;
    float mBounceThreshold = 1.0f;
    float mDensity = 1.0f;
    Vector2 mOffset;
    uint64_t mSyncedVersion = 0;
    uint64_t mSeenMoveClock = 0; ///< Transform::moveClock() when a static collider last read its pose.
    Vector3 mSyncedScale = Vector3::one();
    SeenRotation mSeenRotation;
    int mListIndex = -1;
};

} // namespace Engine
