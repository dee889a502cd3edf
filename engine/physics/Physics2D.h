// Flat calls on the current runtime's 2D physics world (see PhysicsWorld2D for the timing rules).
#pragma once
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

class Physics2D {
public:
    static constexpr int ALL_LAYERS = PhysicsWorld2D::ALL_LAYERS;

    /// The current runtime's world (created on first use); null without a runtime.
    static PhysicsWorld2D* world();
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    /// Per collider pair; also ends a contact that exists already (its exit follows the next step).
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e6f,
                                int layerMask = ALL_LAYERS);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = ALL_LAYERS);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = ALL_LAYERS);
};

} // namespace Engine
