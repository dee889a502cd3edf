// Ray casts and overlap tests against the world, after bringing it in line with the Transforms.
#include "engine/physics/PhysicsWorld2DImpl.h"

namespace Engine {

namespace {

bool InMask(int layerMask, int layer) {
    // The unsigned cast makes the shift fill with zeros: mask 5 accepts layers 0 and 2, and
    // ALL_LAYERS (-1) has a bit for each of 0 to 31.
    return ((static_cast<uint32_t>(layerMask) >> layer) & 1u) != 0;
}

bool Accepts(b2Fixture* f, int layerMask, bool hitTriggers) {
    const Collider2D* c = ColliderOf(f);
    return c && (hitTriggers || !f->IsSensor()) && InMask(layerMask, LayerOf(c));
}

struct ClosestRay : b2RayCastCallback {
    int mask;
    bool triggers;
    b2Fixture* hit = nullptr;
    b2Vec2 point{}, normal{};
    float fraction = 1.0f;
    // Returning -1 skips the fixture, while returning the fraction shortens the ray to this hit.
    // Later reports can therefore only be as close or closer, and the last one stored is the
    // closest.
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        if (!Accepts(f, mask, triggers)) return -1.0f;
        hit = f;
        point = p;
        normal = n;
        fraction = frac;
        return frac;
    }
};

struct FirstOverlap : b2QueryCallback {
    int mask;
    bool triggers;
    const b2Shape* probe = nullptr; ///< Null: point test at the probe transform's position.
    b2Transform xf;
    Collider2D* found = nullptr;
    // True asks Box2D for the next candidate and false ends the query, so the first match wins,
    // not the nearest. The broad phase only compares boxes, hence the exact test.
    bool ReportFixture(b2Fixture* f) override {
        if (!Accepts(f, mask, triggers)) return true;
        bool hit = false;
        if (!probe) {
            hit = f->TestPoint(xf.p);
        } else {
            for (int32 i = 0; i < f->GetShape()->GetChildCount() && !hit; ++i)
                hit = b2TestOverlap(probe, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform());
        }
        if (hit) found = ColliderOf(f);
        return !hit;
    }
};

} // namespace

RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    Impl& m = *mImpl;
    Vector2 dir = direction.normalized();
    // The negated test also turns away NaN; a ray needs a length above 0.
    if (dir == Vector2::zero() || !(distance > 0.0f)) return {};
    // Syncing may rebuild fixtures and queue exits; Dispatch comes before the cast, because
    // handlers can still change the world.
    m.SyncTransforms();
    m.Dispatch();
    ClosestRay cb;
    cb.mask = layerMask;
    cb.triggers = queriesHitTriggers;
    m.world.RayCast(&cb, ToB2(origin), ToB2(origin + dir * distance));
    if (!cb.hit) return {};
    RaycastHit2D hit;
    hit.collider = ColliderOf(cb.hit);
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.point = FromB2(cb.point);
    hit.normal = FromB2(cb.normal);
    hit.fraction = cb.fraction;
    hit.distance = cb.fraction * distance;
    return hit;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, int layerMask) {
    Impl& m = *mImpl;
    m.SyncTransforms();
    m.Dispatch();
    FirstOverlap cb;
    cb.mask = layerMask;
    cb.triggers = queriesHitTriggers;
    cb.xf.Set(ToB2(point), 0.0f);
    b2AABB box;
    // A tiny box is enough to find candidates; TestPoint then decides.
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    m.world.QueryAABB(&cb, box);
    return cb.found;
}

Collider2D* PhysicsWorld2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    Impl& m = *mImpl;
    // A radius of 0, below 0 or NaN falls back to the point test.
    if (!(radius > 0.0f)) return OverlapPoint(center, layerMask);
    m.SyncTransforms();
    m.Dispatch();
    b2CircleShape circle;
    circle.m_radius = radius;
    FirstOverlap cb;
    cb.mask = layerMask;
    cb.triggers = queriesHitTriggers;
    cb.probe = &circle;
    // The circle's own centre stays at 0, so the transform alone places it.
    cb.xf.Set(ToB2(center), 0.0f);
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    m.world.QueryAABB(&cb, box);
    return cb.found;
}

} // namespace Engine
