// The 2D world on Box2D: building bodies and fixtures from the components, keeping them in line with the
// Transforms, gathering contacts while Box2D steps (recording only) and delivering them afterwards.
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/base/Log.h"
#include "engine/physics/Box2DHandles.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace Engine {

namespace {

/// Sum of the local change counters from the object up to (not including) stop; changes when any of them
/// moves, turns or scales.
uint64_t ChainVersion(const GameObject* g, const GameObject* stop) {
    uint64_t v = 0;
    for (; g && g != stop; g = g->parent())
        v += g->transform().version();
    return v;
}

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

int LayerOf(const Component* c) {
    int layer = c->gameObject() ? c->gameObject()->layer : 0;
    return LayerMatrix::InRange(layer) ? layer : 0;
}

bool InMask(int layerMask, int layer) {
    return ((static_cast<uint32_t>(layerMask) >> layer) & 1u) != 0;
}

/// Welds near points like Box2D does and checks that the convex hull keeps a real area. Takes at most
/// b2_maxPolygonVertices points and works in fixed arrays (obstacles attach colliders mid-round).
bool ValidPolygon(const b2Vec2* in, size_t count) {
    std::array<b2Vec2, b2_maxPolygonVertices> unique;
    size_t n = 0;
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
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f)
            --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f)
            --k;
        hull[k++] = pts[i];
    }
    if (k < 4) return false; // the last point repeats the first
    float area = 0.0f;
    for (size_t i = 0; i + 1 < k; ++i)
        area += b2Cross(hull[i], hull[i + 1]);
    return area * 0.5f > 1e-6f;
}

b2Vec2 WorldPosition2D(const GameObject* g) {
    Vector3 p = g->transform().position();
    return {p.x, p.y};
}

float WorldAngle(const GameObject* g) {
    return g->transform().eulerAngles().z * Mathf::Deg2Rad;
}

} // namespace

struct PhysicsWorld2D::Impl : b2ContactListener, b2ContactFilter {
    enum class Phase { Enter, Stay, Exit };

    /// A touching collider pair; one pair may be made of several Box2D contacts (edge chains).
    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        Ref<Rigidbody2D> bodyA, bodyB;
        bool trigger = false;
        long beganStep = 0;
        int touching = 0;
        std::array<b2Contact*, 4> contacts{};
    };

    struct Event {
        Phase phase = Phase::Enter;
        bool trigger = false;
        Ref<Collider2D> a, b;
        Ref<Rigidbody2D> bodyA, bodyB;
        Vector2 relative; ///< Velocity of b minus velocity of a.
        Vector2 normal;   ///< From a towards b.
        std::array<Vector2, Collision2D::MAX_CONTACTS> points{};
        std::array<float, Collision2D::MAX_CONTACTS> separations{};
        int count = 0;
    };

    explicit Impl(PhysicsWorld2D& o) : owner(o), world(b2Vec2(0.0f, -9.81f)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        // A sleeping body skips contact updates, so a trigger moved onto it or a restored pair would go
        // unnoticed; the game has a handful of dynamic bodies, so they stay awake.
        world.SetAllowSleeping(false);
        // Room for a busy field up front, so steady stepping does not grow them.
        pairs.reserve(64);
        events.reserve(128);
    }

    ~Impl() override {
        for (Rigidbody2D* rb : bodies) {
            rb->mWorld = nullptr;
            rb->mBody = nullptr;
            rb->mListIndex = -1;
        }
        for (Collider2D* c : colliders) {
            c->mWorld = nullptr;
            c->mFixtures.clear();
            c->mOwnBody = nullptr;
            c->mAttachedBody = nullptr;
            c->mListIndex = -1;
        }
    }

    PhysicsWorld2D& owner;
    b2World world;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Pair> pairs;
    std::vector<Event> events;
    std::vector<std::pair<const Collider2D*, const Collider2D*>> ignored;
    // Reused by Attach and RemoveBody, so that bodies and colliders switched on and off mid-round
    // allocate nothing of ours (Box2D keeps its own pools).
    ColliderShape2D shapeScratch;
    std::vector<b2Vec2> pointScratch;
    std::vector<Collider2D*> orphanScratch;
    LayerMatrix layers;
    long stepIndex = 0;
    bool inFixedStep = false;
    bool dispatching = false;

    // ---- Box2D callbacks: record only, the world stays untouched ----

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = ColliderOf(fa);
        const Collider2D* b = ColliderOf(fb);
        if (!a || !b) return true;
        if (!layers.Meets(LayerOf(a), LayerOf(b))) return false;
        return !IsIgnored(a, b);
    }

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        if (Pair* p = FindPair(a, b)) {
            if (p->touching < static_cast<int>(p->contacts.size()))
                p->contacts[static_cast<size_t>(p->touching)] = contact;
            ++p->touching;
            return;
        }
        Pair& p = pairs.emplace_back();
        p.a = a;
        p.b = b;
        p.bodyA = a->mAttachedBody;
        p.bodyB = b->mAttachedBody;
        p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        p.beganStep = stepIndex;
        p.touching = 1;
        p.contacts[0] = contact;
        QueueEvent(Phase::Enter, p, contact);
    }

    void EndContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        Pair* p = a && b ? FindPair(a, b) : nullptr;
        if (!p) return;
        auto last = p->contacts.begin() + std::min<int>(p->touching, static_cast<int>(p->contacts.size()));
        auto it = std::find(p->contacts.begin(), last, contact);
        if (it != last) {
            std::move(it + 1, last, it);
            *(last - 1) = nullptr;
        }
        if (--p->touching > 0) return;
        QueueEvent(Phase::Exit, *p, nullptr);
        *p = std::move(pairs.back());
        pairs.pop_back();
    }

    // ---- pairs and events ----

    Pair* FindPair(const Collider2D* a, const Collider2D* b) {
        for (Pair& p : pairs)
            if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return &p;
        return nullptr;
    }

    bool IsIgnored(const Collider2D* a, const Collider2D* b) const {
        for (auto& [x, y] : ignored)
            if ((x == a && y == b) || (x == b && y == a)) return true;
        return false;
    }

    static Vector2 BodyVelocity(const Ref<Rigidbody2D>& rb) {
        Rigidbody2D* r = rb.get();
        return r && r->mBody ? FromB2(ToB2(r->mBody)->GetLinearVelocity()) : Vector2{};
    }

    void QueueEvent(Phase phase, const Pair& p, b2Contact* contact) {
        Event& e = events.emplace_back();
        e.phase = phase;
        e.trigger = p.trigger;
        e.a = p.a;
        e.b = p.b;
        e.bodyA = p.bodyA;
        e.bodyB = p.bodyB;
        e.relative = BodyVelocity(p.bodyB) - BodyVelocity(p.bodyA);
        if (contact && !p.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            const bool swapped = ColliderOf(contact->GetFixtureA()) != p.a;
            e.normal = swapped ? -FromB2(wm.normal) : FromB2(wm.normal);
            e.count = std::min<int>(contact->GetManifold()->pointCount, Collision2D::MAX_CONTACTS);
            for (int i = 0; i < e.count; ++i) {
                e.points[static_cast<size_t>(i)] = FromB2(wm.points[i]);
                e.separations[static_cast<size_t>(i)] = wm.separations[i];
            }
        }
    }

    void QueueStays() {
        for (const Pair& p : pairs)
            if (p.touching > 0 && p.beganStep != stepIndex) QueueEvent(Phase::Stay, p, p.contacts[0]);
    }

    template <typename F> static void SendToObject(GameObject* g, F&& call) {
        Ref<GameObject> alive(g);
        for (size_t i = 0; alive && i < g->components().size(); ++i) {
            Component* c = g->components()[i].get();
            if (c->isActiveAndEnabled()) call(c);
        }
    }

    void DeliverSide(const Event& e, bool sideB) {
        Collider2D* self = sideB ? e.b.get() : e.a.get();
        Collider2D* other = sideB ? e.a.get() : e.b.get();
        if (!self || !other) return;
        Rigidbody2D* selfBody = sideB ? e.bodyB.get() : e.bodyA.get();
        Rigidbody2D* otherBody = sideB ? e.bodyA.get() : e.bodyB.get();
        GameObject* colliderObject = self->gameObject();
        GameObject* bodyObjectRaw = selfBody ? selfBody->gameObject() : nullptr;
        Ref<GameObject> bodyObject(bodyObjectRaw != colliderObject ? bodyObjectRaw : nullptr);

        Collision2D col;
        col.mCollider = other;
        col.mRigidbody = otherBody;
        col.mOtherCollider = self;
        col.mOtherRigidbody = selfBody;
        col.mRelativeVelocity = sideB ? -e.relative : e.relative;
        col.mContactCount = e.count;
        // Each side's normal points from the other collider towards itself.
        const Vector2 n = sideB ? e.normal : -e.normal;
        for (int i = 0; i < e.count && !e.trigger; ++i)
            col.mContacts[static_cast<size_t>(i)] = {e.points[static_cast<size_t>(i)], n,
                                                     e.separations[static_cast<size_t>(i)]};

        auto call = [&](Component* c) {
            switch (e.phase) {
            case Phase::Enter:
                e.trigger ? c->OnTriggerEnter2D(other) : c->OnCollisionEnter2D(col);
                break;
            case Phase::Stay:
                e.trigger ? c->OnTriggerStay2D(other) : c->OnCollisionStay2D(col);
                break;
            case Phase::Exit:
                e.trigger ? c->OnTriggerExit2D(other) : c->OnCollisionExit2D(col);
                break;
            }
        };
        if (!bodyObject) {
            SendToObject(colliderObject, call);
            return;
        }
        Ref<Collider2D> otherAlive(other);
        SendToObject(colliderObject, call);
        if (GameObject* bo = bodyObject.get(); bo && otherAlive) SendToObject(bo, call);
    }

    void Dispatch() {
        if (dispatching || inFixedStep) return;
        dispatching = true;
        // Handlers may add events (removals produce exits); they are delivered in this same pass.
        for (size_t i = 0; i < events.size(); ++i) {
            Event e = events[i];
            if (e.phase == Phase::Stay && !FindPair(e.a.get(), e.b.get())) continue;
            DeliverSide(e, false);
            DeliverSide(e, true);
        }
        events.clear();
        dispatching = false;
    }

    /// Box2D re-runs the filter on the collider's existing contacts at the next step.
    static void Refilter(Collider2D* c) {
        for (FixtureHandle2D* f : c->mFixtures)
            ToB2(f)->Refilter();
    }

    /// Pairs touched by a refilter are otherwise only paired at the end of the next step, one step late.
    void FindNewPairs() { const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts(); }

    // ---- building ----

    Rigidbody2D* FindBody(const Collider2D* c) const {
        for (GameObject* g = c->gameObject(); g; g = g->parent())
            for (auto& comp : g->components())
                if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
                    rb && rb->mWorld == &owner && !rb->IsDestroying())
                    return rb;
        return nullptr;
    }

    void Detach(Collider2D* c) {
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
        c->mAttachedBody = nullptr;
        if (rb && rb->mBody) ApplySettings(rb);
    }

    void ReportShapeError(Collider2D* c, const char* why) {
        if (!c->mShapeError) Log::Error(std::string("Collider2D left out of the physics world: ") + why, c);
        c->mShapeError = true;
    }

    void Attach(Collider2D* c) {
        Detach(c);
        GameObject* g = c->gameObject();
        Rigidbody2D* rb = FindBody(c);
        c->mAttachedBody = rb;
        c->mSyncedVersion = ChainVersion(g, rb ? rb->gameObject() : nullptr);
        c->mSyncedScale = g->transform().lossyScale();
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
        auto local = [&](Vector2 p) {
            Vector3 w = t.TransformPoint({p.x, p.y, 0.0f});
            return b2MulT(xf, b2Vec2(w.x, w.y));
        };

        b2FixtureDef fd;
        fd.friction = c->mFriction;
        fd.restitution = c->mBounciness;
        fd.restitutionThreshold = c->mBounceThreshold;
        fd.density = c->mIsTrigger ? 0.0f : c->mDensity;
        fd.isSensor = c->mIsTrigger;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        auto add = [&](const b2Shape& s) {
            fd.shape = &s;
            c->mFixtures.push_back(ToHandle(body->CreateFixture(&fd)));
        };

        const char* error = nullptr;
        switch (shape.kind) {
        case ColliderShape2D::Kind::Circle: {
            Vector3 s = t.lossyScale();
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
            const size_t segments = shape.loop ? n : n - 1;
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

    void ApplySettings(Rigidbody2D* rb) {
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

    void ReattachBelow(const GameObject* root) {
        for (size_t i = 0; i < colliders.size(); ++i) {
            Collider2D* c = colliders[i];
            if (c->gameObject()->IsChildOf(root)) Attach(c);
        }
    }

    void SyncTransforms() {
        for (Rigidbody2D* rb : bodies) {
            GameObject* g = rb->gameObject();
            uint64_t v = ChainVersion(g, nullptr);
            if (v == rb->mSyncedVersion) continue;
            rb->mSyncedVersion = v;
            b2Body* b = ToB2(rb->mBody);
            b->SetTransform(WorldPosition2D(g), WorldAngle(g));
            b->SetAwake(true);
            rb->mSyncedPosition = FromB2(b->GetPosition());
            rb->mSyncedAngle = b->GetAngle();
            rb->mPoseChanged = false;
            Vector3 scale = g->transform().lossyScale();
            if (scale != rb->mSyncedScale) {
                rb->mSyncedScale = scale;
                for (size_t i = 0; i < colliders.size(); ++i)
                    if (colliders[i]->mAttachedBody == rb) Attach(colliders[i]);
            }
        }
        for (size_t i = 0; i < colliders.size(); ++i) {
            Collider2D* c = colliders[i];
            GameObject* g = c->gameObject();
            uint64_t v = ChainVersion(g, c->mAttachedBody ? c->mAttachedBody->gameObject() : nullptr);
            if (v == c->mSyncedVersion) continue;
            if (c->mOwnBody && g->transform().lossyScale() == c->mSyncedScale) {
                c->mSyncedVersion = v;
                ToB2(c->mOwnBody)->SetTransform(WorldPosition2D(g), WorldAngle(g));
            } else {
                Attach(c);
            }
        }
    }

    void BeginMoves(float dt) {
        for (Rigidbody2D* rb : bodies) {
            if (!rb->mHasMovePosition && !rb->mHasMoveRotation) continue;
            b2Body* b = ToB2(rb->mBody);
            if (!b->IsEnabled()) {
                rb->mHasMovePosition = rb->mHasMoveRotation = false;
                continue;
            }
            rb->mSavedVelocity = FromB2(b->GetLinearVelocity());
            rb->mSavedAngularVelocity = b->GetAngularVelocity();
            if (rb->mHasMovePosition)
                b->SetLinearVelocity(ToB2((rb->mMovePosition - FromB2(b->GetPosition())) / dt));
            if (rb->mHasMoveRotation) {
                float delta = Mathf::DeltaAngle(b->GetAngle() * Mathf::Rad2Deg, rb->mMoveRotation);
                b->SetAngularVelocity(delta * Mathf::Deg2Rad / dt);
            }
            b->SetAwake(true);
        }
    }

    void EndMovesAndWriteBack() {
        for (Rigidbody2D* rb : bodies) {
            b2Body* b = ToB2(rb->mBody);
            if (rb->mHasMovePosition || rb->mHasMoveRotation) {
                // The move does not leave the body moving on by itself.
                if (rb->mHasMovePosition) b->SetLinearVelocity(ToB2(rb->mSavedVelocity));
                if (rb->mHasMoveRotation) b->SetAngularVelocity(rb->mSavedAngularVelocity);
                rb->mHasMovePosition = rb->mHasMoveRotation = false;
            }
            const bool moves = b->IsEnabled() && b->IsAwake() && b->GetType() != b2_staticBody;
            if (!moves && !rb->mPoseChanged) continue;
            rb->mPoseChanged = false;
            const Vector2 p = FromB2(b->GetPosition());
            const float angle = b->GetAngle();
            const bool moved = p.x != rb->mSyncedPosition.x || p.y != rb->mSyncedPosition.y;
            const bool turned = angle != rb->mSyncedAngle;
            if (!moved && !turned) continue;
            Transform& t = rb->gameObject()->transform();
            if (moved) t.SetPosition({p.x, p.y, t.position().z});
            if (turned) {
                Vector3 e = t.eulerAngles();
                t.SetEulerAngles({e.x, e.y, angle * Mathf::Rad2Deg});
            }
            rb->mSyncedPosition = p;
            rb->mSyncedAngle = angle;
            rb->mSyncedVersion = ChainVersion(rb->gameObject(), nullptr);
        }
    }

    template <typename T> static void AddToList(std::vector<T*>& list, T* item) {
        item->mListIndex = static_cast<int>(list.size());
        list.push_back(item);
    }

    template <typename T> static void RemoveFromList(std::vector<T*>& list, T* item) {
        const int i = item->mListIndex;
        if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] != item) return;
        list[static_cast<size_t>(i)] = list.back();
        list[static_cast<size_t>(i)]->mListIndex = i;
        list.pop_back();
        item->mListIndex = -1;
    }
};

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
    rb->mPosition = FromB2(b->GetPosition());
    rb->mRotation = b->GetAngle() * Mathf::Rad2Deg;
    rb->mVelocity = FromB2(b->GetLinearVelocity());
    rb->mAngularVelocity = b->GetAngularVelocity() * Mathf::Rad2Deg;
    std::vector<Collider2D*>& orphans = m.orphanScratch;
    orphans.clear();
    for (Collider2D* c : m.colliders)
        if (c->mAttachedBody == rb) {
            c->mFixtures.clear();
            c->mAttachedBody = nullptr;
            orphans.push_back(c);
        }
    // Destroying the body ends its contacts; their exits are queued by the listener.
    m.world.DestroyBody(b);
    rb->mBody = nullptr;
    rb->mWorld = nullptr;
    rb->mHasMovePosition = rb->mHasMoveRotation = false;
    Impl::RemoveFromList(m.bodies, rb);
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

void PhysicsWorld2D::ForgetCollider(Collider2D* c) {
    std::erase_if(mImpl->ignored, [c](const auto& p) { return p.first == c || p.second == c; });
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

namespace {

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
    if (dir == Vector2::zero() || !(distance > 0.0f)) return {};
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
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    m.world.QueryAABB(&cb, box);
    return cb.found;
}

Collider2D* PhysicsWorld2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    Impl& m = *mImpl;
    if (!(radius > 0.0f)) return OverlapPoint(center, layerMask);
    m.SyncTransforms();
    m.Dispatch();
    b2CircleShape circle;
    circle.m_radius = radius;
    FirstOverlap cb;
    cb.mask = layerMask;
    cb.triggers = queriesHitTriggers;
    cb.probe = &circle;
    cb.xf.Set(ToB2(center), 0.0f);
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    m.world.QueryAABB(&cb, box);
    return cb.found;
}

} // namespace Engine
