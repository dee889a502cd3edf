// Collider2D: settings kept on the component and mirrored onto its Box2D fixtures while in the world.
#include "engine/physics/Collider2D.h"
#include "engine/base/Bits.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Box2DHandles.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include <algorithm>

namespace Engine {

// Stores each setting on the component first, then passes it on only where fixtures or a world
// exist, so setters also work while the collider is out of the world. Trigger, offset and geometry
// changes go through a rebuild by the world, while friction, bounce and density are written to the
// existing fixtures. The queries read the same fixture list and fall back to zero size or false
// when it is empty.
Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
    if (mWorld) {
        mWorld->RemoveCollider(this);
        mWorld->ForgetCollider(this);
    }
}

void Collider2D::OnEnable() {
    if (auto* rt = Runtime::current()) rt->GetSystem<PhysicsWorld2D>().AddCollider(this);
}

// Skips ForgetCollider, so ignored pairs outlast a disable.
void Collider2D::OnDisable() {
    if (mWorld) mWorld->RemoveCollider(this);
}

void Collider2D::OnDestroy() {
    if (mWorld) {
        mWorld->RemoveCollider(this);
        mWorld->ForgetCollider(this);
    }
}

void Collider2D::MarkShapeChanged() {
    if (mWorld) mWorld->RebuildCollider(this);
}

void Collider2D::SetTrigger(bool trigger) {
    // An unchanged value costs no rebuild.
    if (mIsTrigger == trigger) return;
    mIsTrigger = trigger;
    MarkShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    mOffset = offset;
    MarkShapeChanged();
}

// The contact list belongs to the whole body, so contacts of its other colliders are filtered out
// by fixture.
template <typename F> void Collider2D::ForEachContact(F&& f) const {
    for (auto* h : mFixtures)
        for (b2ContactEdge* e = ToB2(h)->GetBody()->GetContactList(); e; e = e->next)
            if (e->contact->GetFixtureA() == ToB2(h) || e->contact->GetFixtureB() == ToB2(h)) f(e->contact);
}

void Collider2D::SetFriction(float friction) {
    mFriction = std::max(0.0f, friction);
    for (auto* f : mFixtures)
        ToB2(f)->SetFriction(mFriction);
    // Box2D mixes the two sides' values when a contact starts; refresh the live ones.
    ForEachContact([](b2Contact* c) { c->ResetFriction(); });
}

void Collider2D::SetBounciness(float bounciness) {
    mBounciness = std::max(0.0f, bounciness);
    for (auto* f : mFixtures)
        ToB2(f)->SetRestitution(mBounciness);
    ForEachContact([](b2Contact* c) { c->ResetRestitution(); });
}

void Collider2D::SetBounceThreshold(float speed) {
    mBounceThreshold = std::max(0.0f, speed);
    for (auto* f : mFixtures)
        ToB2(f)->SetRestitutionThreshold(mBounceThreshold);
    ForEachContact([](b2Contact* c) { c->ResetRestitutionThreshold(); });
}

void Collider2D::SetDensity(float density) {
    mDensity = std::max(0.0f, density);
    // A trigger adds no mass, whatever density is stored.
    for (auto* f : mFixtures)
        ToB2(f)->SetDensity(mIsTrigger ? 0.0f : mDensity);
    // Box2D keeps the body's old mass data after a fixture's density changes, so the body's
    // settings are applied again.
    if (mWorld && mAttachedBody) mWorld->ApplyBodySettings(mAttachedBody);
}

Bounds Collider2D::bounds() const {
    bool first = true;
    b2AABB box{};
    for (auto* h : mFixtures) {
        b2Fixture* f = ToB2(h);
        const b2Shape* shape = f->GetShape();
        // A chain shape has one child per edge, each with its own box.
        for (int32 i = 0; i < shape->GetChildCount(); ++i) {
            b2AABB a;
            shape->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
            if (shape->GetType() == b2Shape::e_polygon) {
                // Polygons carry a thin skin for the solver; bounds report the outline itself.
                a.lowerBound += b2Vec2(shape->m_radius, shape->m_radius);
                a.upperBound -= b2Vec2(shape->m_radius, shape->m_radius);
            }
            // Combining with the zeroed box would stretch the result to the world origin.
            if (first)
                box = a;
            else
                box.Combine(a);
            first = false;
        }
    }
    // Without shapes, the object's position serves as a box of zero size.
    if (first) {
        Vector3 p = gameObject() ? transform().position() : Vector3{};
        return {p, Vector3::zero()};
    }
    return Bounds::MinMax({box.lowerBound.x, box.lowerBound.y, 0.0f},
                          {box.upperBound.x, box.upperBound.y, 0.0f});
}

float Collider2D::halfWidth() const {
    if (mFixtures.empty()) return 0.0f;
    // Every shape is on one body; only its x and turn enter the bounds' left and right.
    const b2Transform& xf = ToB2(mFixtures.front())->GetBody()->GetTransform();
    // Compared as bits, so even a NaN matches itself and does not force a recompute.
    const uint32_t x = BitsOf(xf.p.x), sin = BitsOf(xf.q.s), cos = BitsOf(xf.q.c);
    HalfWidth& h = mHalfWidth;
    // A body moving from y = 1 to y = 2 keeps all four keys and gets the stored value; a fixture
    // change alters the stamp and misses.
    if (h.stamp != mFixtureStamp || h.x != x || h.sin != sin || h.cos != cos)
        h = {mFixtureStamp, x, sin, cos, bounds().extents.x};
    return h.value;
}

// Box2D edges have no interior, so an edge collider answers false.
bool Collider2D::OverlapPoint(Vector2 point) const {
    for (auto* h : mFixtures)
        if (ToB2(h)->TestPoint(ToB2(point))) return true;
    return false;
}

} // namespace Engine
