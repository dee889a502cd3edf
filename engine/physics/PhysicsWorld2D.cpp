// The world's front: its settings and the order of one fixed step.
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld2DImpl.h"

namespace Engine {

PhysicsWorld2D::PhysicsWorld2D() : mImpl(std::make_unique<Impl>(*this)) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;

Vector2 PhysicsWorld2D::gravity() const {
    return FromB2(mImpl->world.GetGravity());
}
void PhysicsWorld2D::SetGravity(Vector2 g) {
    mImpl->world.SetGravity(ToB2(g));
}

void PhysicsWorld2D::FixedStep(float dt) {
    Impl& m = *mImpl;
    m.inFixedStep = true;
    m.SyncTransforms();
    ++mStepCount;
    m.stepIndex = mStepCount;
    m.BeginMoves(dt);
    m.world.Step(dt, 8, 3);
    m.EndMovesAndWriteBack();
    m.QueueStays();
    m.inFixedStep = false;
    m.Dispatch();
}

void PhysicsWorld2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    Impl& m = *mImpl;
    if (!a || !b || a == b) {
        Log::Error("IgnoreCollision needs two different colliders");
        return;
    }
    const bool was = m.IsIgnored(a, b);
    if (was == ignore) return;
    if (ignore)
        m.ignored.emplace_back(a, b);
    else
        std::erase_if(m.ignored, [&](const auto& p) {
            return (p.first == a && p.second == b) || (p.first == b && p.second == a);
        });
    m.Refilter(a);
    m.Refilter(b);
    m.FindNewPairs();
}

bool PhysicsWorld2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    return mImpl->IsIgnored(a, b);
}

void PhysicsWorld2D::IgnoreLayerCollision(int la, int lb, bool ignore) {
    Impl& m = *mImpl;
    if (!m.layers.SetIgnore(la, lb, ignore)) return;
    for (Collider2D* c : m.colliders)
        m.Refilter(c);
    m.FindNewPairs();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int la, int lb) const {
    return mImpl->layers.IsIgnored(la, lb);
}

} // namespace Engine
