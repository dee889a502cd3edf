// Body and collider bookkeeping: Box2D bodies and fixtures built from the components as they join,
// change and leave the world.
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld2DImpl.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace Engine {

namespace {

/// Welds near points like Box2D does and checks that the convex hull keeps a real area. Takes at most
/// b2_maxPolygonVertices points and works in fixed arrays (obstacles attach colliders mid-round).
bool ValidPolygon(const b2Vec2* in, size_t count) {
    std::array<b2Vec2, b2_maxPolygonVertices> unique;
    size_t n = 0;
    // The square of half b2_linearSlop, because it is compared with squared distances.
    const float weld = 0.25f * b2_linearSlop * b2_linearSlop;
    for (size_t i = 0; i < count && n < unique.size(); ++i) {
        const b2Vec2& p = in[i];
        if (std::none_of(unique.begin(), unique.begin() + static_cast<std::ptrdiff_t>(n),
                         [&](const b2Vec2& q) { return b2DistanceSquared(p, q) <= weld; }))
            unique[n++] = p;
    }
    if (n < 3) return false;
    const std::span<b2Vec2> pts(unique.data(), n);
    std::sort(pts.begin(), pts.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) { return b2Cross(a - o, b - o); };
    std::array<b2Vec2, 2 * b2_maxPolygonVertices> hull;
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Lower side of the hull, left to right. A cross product of 0 or less means the middle
        // point turns clockwise or lies on the line, so it is dropped: (0,0), (1,0), (2,0) lose
        // the middle one.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f)
            --k;
        hull[k++] = pts[i];
    }
    // Upper side, right to left, from the second to last point, since the last one already ends
    // the lower side; lower keeps the pops from eating into that finished side. Collinear input
    // ends with k at 3 and fails the next check.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f)
            --k;
        hull[k++] = pts[i];
    }
    if (k < 4) return false; // the last point repeats the first
    float area = 0.0f;
    // Shoelace sum, positive for the counterclockwise hull. A unit square at the origin adds up to
    // 0 + 1 + 1 + 0 = 2, halved to an area of 1.
    for (size_t i = 0; i + 1 < k; ++i)
        area += b2Cross(hull[i], hull[i + 1]);
    return area * 0.5f > 1e-6f;
}

} // namespace

// Walks from the collider's own object up through its parents, so the nearest body wins. Bodies
// that have not joined this world or are being destroyed are passed over; null means the collider
// stands as a static one.
Rigidbody2D* PhysicsWorld2D::Impl::FindBody(const Collider2D* c) const {
    for (GameObject* g = c->gameObject(); g; g = g->parent())
        for (auto& comp : g->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
                rb && rb->mWorld == &owner && !rb->IsDestroying())
                return rb;
    return nullptr;
}

// Leaves the collider in the colliders list. Destroying its own static body frees the fixtures
// with it; on a shared body they go one by one and the mass is worked out again.
void PhysicsWorld2D::Impl::Detach(Collider2D* c) {
    Rigidbody2D* rb = c->mAttachedBody;
    if (c->mOwnBody) {
        world.DestroyBody(ToB2(c->mOwnBody));
        c->mOwnBody = nullptr;
    } else if (rb && rb->mBody) {
        b2Body* body = ToB2(rb->mBody);
        for (FixtureHandle2D* f : c->mFixtures)
            body->DestroyFixture(ToB2(f));
    }
    c->mFixtures.clear();
    c->FixturesChanged();
    c->mAttachedBody = nullptr;
    c->mOnBodyObject = false;
    if (rb && rb->mBody) ApplySettings(rb);
}

// Logs only the first failure: mShapeError stays set through repeated rebuilds until Attach
// succeeds and clears it.
void PhysicsWorld2D::Impl::ReportShapeError(Collider2D* c, const char* why) {
    if (!c->mShapeError) Log::Error(std::string("Collider2D left out of the physics world: ") + why, c);
    c->mShapeError = true;
}

// Builds the fixtures from scratch, so it can be called again at any change. Exits caused by the
// Detach are only queued; callers run Dispatch afterwards.
void PhysicsWorld2D::Impl::Attach(Collider2D* c) {
    Detach(c);
    GameObject* g = c->gameObject();
    Rigidbody2D* rb = FindBody(c);
    c->mAttachedBody = rb;
    c->mOnBodyObject = rb && rb->gameObject() == g;
    // Recorded before the shape is checked, so a collider that fails is not tried again on each
    // sync, only once its transforms change.
    c->mSyncedVersion = ChainVersion(g, rb ? rb->gameObject() : nullptr);
    c->mSyncedScale = g->transform().lossyScale();
    c->mSeenMoveClock = Transform::moveClock(); // the pose was just read
    if (rb && !rb->mBody) return;

    ColliderShape2D& shape = shapeScratch;
    c->LocalShape(shape);
    const Transform& t = g->transform();
    b2Body* body;
    if (rb) {
        body = ToB2(rb->mBody);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = WorldPosition2D(g);
        def.angle = WorldAngle(g);
        body = world.CreateBody(&def);
    }
    const b2Transform xf = body->GetTransform();
    // Runs a shape point through the whole Transform to world space and then into the body's
    // frame, so scale and the offset from the body are baked into the fixture. With an unrotated,
    // unscaled body at (5,0) and the collider on a child 2 to its right, point (1,0) becomes (8,0)
    // and then (3,0).
    auto local = [&](Vector2 p) {
        Vector3 w = t.TransformPoint({p.x, p.y, 0.0f});
        return b2MulT(xf, b2Vec2(w.x, w.y));
    };

    b2FixtureDef fd;
    fd.friction = c->mFriction;
    fd.restitution = c->mBounciness;
    fd.restitutionThreshold = c->mBounceThreshold;
    // Zero density keeps triggers from adding to the body's mass or shifting its centre.
    fd.density = c->mIsTrigger ? 0.0f : c->mDensity;
    fd.isSensor = c->mIsTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    // CreateFixture clones the shape, so the shapes below may live on the stack.
    auto add = [&](const b2Shape& s) {
        fd.shape = &s;
        c->mFixtures.push_back(ToHandle(body->CreateFixture(&fd)));
        c->FixturesChanged();
    };

    const char* error = nullptr;
    switch (shape.kind) {
    case ColliderShape2D::Kind::Circle: {
        Vector3 s = t.lossyScale();
        // A circle cannot be stretched, so the larger axis decides: radius 0.5 under scale (2, -3)
        // gives 1.5.
        float r = shape.radius * std::max(std::fabs(s.x), std::fabs(s.y));
        if (!(r > 0.0f) || !std::isfinite(r)) {
            error = "circle radius must be above 0";
            break;
        }
        b2CircleShape circle;
        circle.m_p = local(shape.center);
        circle.m_radius = r;
        add(circle);
        break;
    }
    case ColliderShape2D::Kind::Polygon: {
        if (shape.points.size() < 3 || shape.points.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
            error = "a polygon needs 3 to 8 points";
            break;
        }
        std::array<b2Vec2, b2_maxPolygonVertices> pts;
        for (size_t i = 0; i < shape.points.size(); ++i)
            pts[i] = local(shape.points[i]);
        if (!ValidPolygon(pts.data(), shape.points.size())) {
            error = "the polygon has no area";
            break;
        }
        b2PolygonShape poly;
        poly.Set(pts.data(), static_cast<int32>(shape.points.size()));
        add(poly);
        break;
    }
    case ColliderShape2D::Kind::Edges: {
        const size_t n = shape.points.size();
        if (n < 2 || (shape.loop && n < 3)) {
            error = "an edge chain needs 2 points (3 for a loop)";
            break;
        }
        std::vector<b2Vec2>& pts = pointScratch;
        pts.clear();
        for (Vector2 p : shape.points)
            pts.push_back(local(p));
        // Four points make 3 segments when open and 4 as a loop, where the modulo joins point 3
        // back to point 0.
        const size_t segments = shape.loop ? n : n - 1;
        // All segments are checked before the first fixture is made, so a refused chain leaves
        // none behind.
        for (size_t i = 0; i < segments; ++i)
            if (b2DistanceSquared(pts[i], pts[(i + 1) % n]) <= b2_linearSlop * b2_linearSlop) {
                error = "consecutive edge points must be apart";
                break;
            }
        if (error) break;
        // Separate two-sided segments: a chain shape in this Box2D collides from one side only.
        for (size_t i = 0; i < segments; ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(pts[i], pts[(i + 1) % n]);
            add(edge);
        }
        break;
    }
    case ColliderShape2D::Kind::None:
        error = "the collider has no shape";
        break;
    }

    if (error) {
        ReportShapeError(c, error);
        if (!rb) world.DestroyBody(body);
        return;
    }
    c->mShapeError = false;
    if (rb)
        ApplySettings(rb);
    else
        c->mOwnBody = ToHandle(body);
}

// Order matters: changing the type or the fixed rotation makes Box2D recompute the mass, so the
// component's mass is written last.
void PhysicsWorld2D::Impl::ApplySettings(Rigidbody2D* rb) {
    b2Body* b = ToB2(rb->mBody);
    const b2BodyType type = rb->mBodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                            : rb->mBodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                          : b2_staticBody;
    // Leaving the world ends contacts; their exits are queued by the listener.
    if (b->IsEnabled() != rb->mSimulated) b->SetEnabled(rb->mSimulated);
    if (b->GetType() != type) b->SetType(type);
    b->SetGravityScale(rb->mGravityScale);
    b->SetLinearDamping(rb->mDrag);
    b->SetAngularDamping(rb->mAngularDrag);
    b->SetBullet(rb->mDetection == CollisionDetectionMode2D::Continuous);
    if (b->IsFixedRotation() != rb->mFreezeRotation) b->SetFixedRotation(rb->mFreezeRotation);
    if (type != b2_dynamicBody) return;
    // Shapes set the distribution, the component sets the total mass.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // Scales inertia along with mass and keeps the centre: shapes giving mass 2 and inertia 4
    // become 3 and 6 for an mMass of 3.
    if (md.mass > 0.0f && b->GetFixtureList()) {
        float k = rb->mMass / md.mass;
        md.mass = rb->mMass;
        md.I *= k;
    } else {
        md.mass = rb->mMass;
        md.center.SetZero();
        md.I = 0.0f;
    }
    b->SetMassData(&md);
}

void PhysicsWorld2D::Impl::ReattachBelow(const GameObject* root) {
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider2D* c = colliders[i];
        if (c->gameObject()->IsChildOf(root)) Attach(c);
    }
}

template <typename T> void PhysicsWorld2D::Impl::AddToList(std::vector<T*>& list, T* item) {
    item->mListIndex = static_cast<int>(list.size());
    list.push_back(item);
}

// Removes in constant time by moving the last item into the gap, so list order is not kept. The
// item's own index is reset at the end, because it may itself be the last one.
template <typename T> void PhysicsWorld2D::Impl::RemoveFromList(std::vector<T*>& list, T* item) {
    const int i = item->mListIndex;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] != item) return;
    list[static_cast<size_t>(i)] = list.back();
    list[static_cast<size_t>(i)]->mListIndex = i;
    list.pop_back();
    item->mListIndex = -1;
}

void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
    Impl& m = *mImpl;
    if (rb->mWorld) return;
    GameObject* g = rb->gameObject();
    b2BodyDef def;
    def.position = WorldPosition2D(g);
    def.angle = WorldAngle(g);
    def.linearVelocity = ToB2(rb->mVelocity);
    def.angularVelocity = rb->mAngularVelocity * Mathf::Deg2Rad;
    def.enabled = rb->mSimulated;
    rb->mBody = ToHandle(m.world.CreateBody(&def));
    rb->mSyncedPosition = FromB2(def.position);
    rb->mSyncedAngle = def.angle;
    // Has to be set before ReattachBelow, as FindBody only accepts bodies of this world.
    rb->mWorld = this;
    rb->mSyncedVersion = ChainVersion(g, nullptr);
    rb->mSyncedScale = g->transform().lossyScale();
    rb->mPoseChanged = false;
    Impl::AddToList(m.bodies, rb);
    m.ApplySettings(rb);
    m.ReattachBelow(g);
    m.Dispatch();
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
    Impl& m = *mImpl;
    if (rb->mWorld != this) return;
    b2Body* b = ToB2(rb->mBody);
    // Pose and velocities are saved in the component, angles in degrees; AddBody starts again from
    // the saved velocities.
    rb->mPosition = FromB2(b->GetPosition());
    rb->mRotation = b->GetAngle() * Mathf::Rad2Deg;
    rb->mVelocity = FromB2(b->GetLinearVelocity());
    rb->mAngularVelocity = b->GetAngularVelocity() * Mathf::Rad2Deg;
    std::vector<Collider2D*>& orphans = m.orphanScratch;
    orphans.clear();
    // DestroyBody frees the fixtures, so the handles are dropped first and a later Detach cannot
    // reach them.
    for (Collider2D* c : m.colliders)
        if (c->mAttachedBody == rb) {
            c->mFixtures.clear();
            c->FixturesChanged();
            c->mAttachedBody = nullptr;
            c->mOnBodyObject = false;
            orphans.push_back(c);
        }
    // Destroying the body ends its contacts; their exits are queued by the listener.
    m.world.DestroyBody(b);
    // Cleared only after DestroyBody, since the exits queued there still read the velocity through
    // it.
    rb->mBody = nullptr;
    rb->mWorld = nullptr;
    rb->mHasMovePosition = rb->mHasMoveRotation = false;
    Impl::RemoveFromList(m.bodies, rb);
    // With mWorld cleared, FindBody skips this body, so each orphan joins the next body up or
    // becomes static.
    for (Collider2D* c : orphans)
        if (c->mWorld == this && c->isActiveAndEnabled()) m.Attach(c);
    m.Dispatch();
}

void PhysicsWorld2D::ApplyBodySettings(Rigidbody2D* rb) {
    if (rb->mWorld != this || !rb->mBody) return;
    mImpl->ApplySettings(rb);
    mImpl->Dispatch();
}

void PhysicsWorld2D::AddCollider(Collider2D* c) {
    Impl& m = *mImpl;
    if (c->mWorld) return;
    c->mWorld = this;
    Impl::AddToList(m.colliders, c);
    m.Attach(c);
    m.Dispatch();
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
    Impl& m = *mImpl;
    if (c->mWorld != this) return;
    m.Detach(c);
    c->mWorld = nullptr;
    Impl::RemoveFromList(m.colliders, c);
    m.Dispatch();
}

void PhysicsWorld2D::RebuildCollider(Collider2D* c) {
    if (c->mWorld != this) return;
    mImpl->Attach(c);
    mImpl->Dispatch();
}

// Drops the ignore entries that name the collider. RemoveCollider leaves them alone, so they
// outlast leaving and rejoining the world.
void PhysicsWorld2D::ForgetCollider(Collider2D* c) {
    std::erase_if(mImpl->ignored, [c](const auto& p) { return p.first == c || p.second == c; });
}

} // namespace Engine
