// Private to engine/physics: the state behind PhysicsWorld2D, shared by the files that build bodies and
// fixtures, keep them in line with the Transforms, gather and deliver contacts, and answer queries.
// Box2D's callbacks only record; nothing changes the world inside them.
#pragma once
#include "engine/physics/Box2DHandles.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

/// Sum of the local change counters from the object up to (not including) stop; changes when any of them
/// moves, turns or scales.
inline uint64_t ChainVersion(const GameObject* g, const GameObject* stop) {
    uint64_t v = 0;
    for (; g && g != stop; g = g->parent())
        v += g->transform().version();
    return v;
}

inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

inline int LayerOf(const Component* c) {
    int layer = c->gameObject() ? c->gameObject()->layer : 0;
    return LayerMatrix::InRange(layer) ? layer : 0;
}

inline b2Vec2 WorldPosition2D(const GameObject* g) {
    Vector3 p = g->transform().position();
    return {p.x, p.y};
}

inline float WorldAngle(const GameObject* g) {
    return g->transform().eulerAngles().z * Mathf::Deg2Rad;
}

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
        // unnoticed; the game has a handful of dynamic bodies, so they stay awake. Only kinematic bodies
        // standing clear of everything doze (EndMovesAndWriteBack): every contact they could get has an
        // awake dynamic side.
        world.SetAllowSleeping(false);
        // Box2D zeroes the force of every body after each step; only steps after AddForce need it.
        world.SetAutoClearForces(false);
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
            c->FixturesChanged();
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
    bool forcesPending = false;
    bool inFixedStep = false;
    bool dispatching = false;

    // Contacts (PhysicsContacts2D.cpp). Box2D's callbacks record only, the world stays untouched.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    Pair* FindPair(const Collider2D* a, const Collider2D* b);
    bool IsIgnored(const Collider2D* a, const Collider2D* b) const;
    static Vector2 BodyVelocity(const Ref<Rigidbody2D>& rb);
    void QueueEvent(Phase phase, const Pair& p, b2Contact* contact);
    void QueueStays();
    template <typename F> static void SendToObject(GameObject* g, F&& call);
    void DeliverSide(const Event& e, bool sideB);
    void Dispatch();

    /// Box2D re-runs the filter on the collider's existing contacts at the next step.
    static void Refilter(Collider2D* c);

    /// Pairs touched by a refilter are otherwise only paired at the end of the next step, one step late.
    void FindNewPairs();

    // Bodies and fixtures (PhysicsBodies2D.cpp).
    Rigidbody2D* FindBody(const Collider2D* c) const;
    void Detach(Collider2D* c);
    void ReportShapeError(Collider2D* c, const char* why);
    void Attach(Collider2D* c);
    void ApplySettings(Rigidbody2D* rb);
    void ReattachBelow(const GameObject* root);
    template <typename T> static void AddToList(std::vector<T*>& list, T* item);
    template <typename T> static void RemoveFromList(std::vector<T*>& list, T* item);

    // Transforms in, moves and poses out (PhysicsSync2D.cpp).
    void SyncTransforms();
    void BeginMoves(float dt);
    void WakeDozersNearOthers();
    static bool MayDoze(const b2Body* b);
    void EndMovesAndWriteBack();
    static void WritePose(Transform& t, Vector2 p, bool moved, float angle, bool turned);
    static void WriteRootPose(Transform& t, Vector2 p, bool moved, float angle, bool turned);
};

} // namespace Engine
