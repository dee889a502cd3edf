// The world's front: its settings and the order of one fixed step.
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld2DImpl.h"
#include <box2d/b2_timer.h>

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
    if (m.forcesPending) {
        m.world.ClearForces();
        m.forcesPending = false;
    }
    m.EndMovesAndWriteBack();
    m.QueueStays();
    m.inFixedStep = false;
    m.Dispatch();
}

void PhysicsWorld2D::NoteForce() {
    mImpl->forcesPending = true;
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

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// Box2D reads the wall clock around every phase of a step and every island to fill its step profile,
// which nothing here reads: a tenth of a headless round went to those reads. These definitions take
// the place of the shared library's (its calls go through the symbol table), so its timers read nothing.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
#endif
