// The 2D physics world of a runtime (on Box2D), obtained with Runtime::GetSystem<PhysicsWorld2D>().
// Each fixed step, after every FixedUpdate: bodies and static colliders whose Transform was moved by code
// are teleported, pending kinematic moves are turned into velocities, the world steps, bodies write their
// pose back, and the contacts gathered during the step are delivered as enter/stay/exit callbacks.
// Nothing changes the Box2D world inside its callbacks; callbacks run after the step, where handlers may
// move, deactivate or destroy anything.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/core/System.h"
#include <memory>

namespace Engine {

class Collider2D;
class Rigidbody2D;

/// Result of a ray cast; converts to false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f; ///< Part of the ray's length before the hit.
    explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld2D : public System {
public:
    static constexpr int ALL_LAYERS = -1;

    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    void FixedStep(float dt) override;
    int order() const override { return -20; }

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    /// Stops or restores contacts between two colliders; takes effect for a touching pair at the next step.
    void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore);
    bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;
    /// Collision matrix between object layers (0..31); all pairs collide by default.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// Whether ray casts and overlap queries report triggers (default true).
    bool queriesHitTriggers = true;

    /// Closest collider along the ray within the distance, on the layers of the mask.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask = ALL_LAYERS);
    /// A collider containing the point, or null.
    Collider2D* OverlapPoint(Vector2 point, int layerMask = ALL_LAYERS);
    /// A collider overlapping the circle, or null.
    Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = ALL_LAYERS);

    /// Fixed steps simulated so far.
    long stepCount() const { return mStepCount; }

    // Called by the components as they join, change and leave the world.
    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    void RebuildCollider(Collider2D* collider);
    void ForgetCollider(Collider2D* collider);
    /// Body mass and settings after fixtures or body fields changed.
    void ApplyBodySettings(Rigidbody2D* body);
    /// A force or torque waits for the next step, which clears it afterwards.
    void NoteForce();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    long mStepCount = 0;
};

} // namespace Engine
