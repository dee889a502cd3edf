// Forwarding of the flat 2D physics calls to the current runtime's world.
#include "engine/physics/Physics2D.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

// Fetches the world anew for each call, so no pointer is kept across a change of runtime. Without
// a runtime, world() logs an error and returns null; setters then do nothing, and queries return a
// zero vector, false, a default hit or null.
PhysicsWorld2D* Physics2D::world() {
    Runtime* rt = Runtime::current();
    if (!rt) {
        Log::Error("Physics2D used without a runtime");
        return nullptr;
    }
    return &rt->GetSystem<PhysicsWorld2D>();
}

// Zero can also mean that there is no runtime; the logged error tells the two apart.
Vector2 Physics2D::gravity() {
    auto* w = world();
    return w ? w->gravity() : Vector2{};
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (auto* w = world()) w->SetGravity(gravity);
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (auto* w = world()) w->IgnoreCollision(a, b, ignore);
}

// Without a world the pair counts as not ignored.
bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    auto* w = world();
    return w && w->GetIgnoreCollision(a, b);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (auto* w = world()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    auto* w = world();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

// The default-built hit stands in for a missing world, so callers need no null check.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto* w = world();
    return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto* w = world();
    return w ? w->OverlapPoint(point, layerMask) : nullptr;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    auto* w = world();
    return w ? w->OverlapCircle(center, radius, layerMask) : nullptr;
}

} // namespace Engine
