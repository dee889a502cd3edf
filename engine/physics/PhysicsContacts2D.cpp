// Contacts: filtered and recorded as pairs while Box2D steps, then delivered as enter/stay/exit
// callbacks to the components of both sides once the world is free to change.
#include "engine/physics/PhysicsWorld2DImpl.h"
#include <algorithm>

namespace Engine {

// Box2D asks this before it makes a contact and again after a Refilter; a fixture without a
// collider is let through.
bool PhysicsWorld2D::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    if (!layers.Meets(LayerOf(a), LayerOf(b))) return false;
    return !IsIgnored(a, b);
}

// Folds the fixture contacts of two colliders into one Pair with a count, so a circle touching two
// segments of an edge chain gets a single Enter.
void PhysicsWorld2D::Impl::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (Pair* p = FindPair(a, b)) {
        // Contacts beyond the array are only counted, not stored.
        if (p->touching < static_cast<int>(p->contacts.size()))
            p->contacts[static_cast<size_t>(p->touching)] = contact;
        ++p->touching;
        return;
    }
    Pair& p = pairs.emplace_back();
    p.a = a;
    p.b = b;
    // Kept from the start of the touch, because RemoveBody clears mAttachedBody before the Exit is
    // queued.
    p.bodyA = a->mAttachedBody;
    p.bodyB = b->mAttachedBody;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    p.beganStep = stepIndex;
    p.touching = 1;
    p.contacts[0] = contact;
    QueueEvent(Phase::Enter, p, contact);
}

void PhysicsWorld2D::Impl::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    Pair* p = a && b ? FindPair(a, b) : nullptr;
    if (!p) return;
    auto last = p->contacts.begin() + std::min<int>(p->touching, static_cast<int>(p->contacts.size()));
    auto it = std::find(p->contacts.begin(), last, contact);
    // Closes the gap so that the remaining contacts stay at the front, where QueueStays reads the
    // first: x, y, z without x becomes y, z, null.
    if (it != last) {
        std::move(it + 1, last, it);
        *(last - 1) = nullptr;
    }
    // The Exit waits for the last fixture contact, and is queued while p still names this pair;
    // after that the last pair takes its slot.
    if (--p->touching > 0) return;
    QueueEvent(Phase::Exit, *p, nullptr);
    *p = std::move(pairs.back());
    pairs.pop_back();
}

// Matches either order, since Box2D may report the two fixtures swapped. The pointer holds only
// until pairs next changes.
PhysicsWorld2D::Impl::Pair* PhysicsWorld2D::Impl::FindPair(const Collider2D* a, const Collider2D* b) {
    for (Pair& p : pairs)
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return &p;
    return nullptr;
}

bool PhysicsWorld2D::Impl::IsIgnored(const Collider2D* a, const Collider2D* b) const {
    for (auto& [x, y] : ignored)
        if ((x == a && y == b) || (x == b && y == a)) return true;
    return false;
}

Vector2 PhysicsWorld2D::Impl::BodyVelocity(const Ref<Rigidbody2D>& rb) {
    Rigidbody2D* r = rb.get();
    return r && r->mBody ? FromB2(ToB2(r->mBody)->GetLinearVelocity()) : Vector2{};
}

void PhysicsWorld2D::Impl::QueueEvent(Phase phase, const Pair& p, b2Contact* contact) {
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
        // Box2D's normal points from fixture A to fixture B. A later contact of the pair can have
        // them the other way round, so it is flipped to run from p.a to p.b.
        const bool swapped = ColliderOf(contact->GetFixtureA()) != p.a;
        e.normal = swapped ? -FromB2(wm.normal) : FromB2(wm.normal);
        e.count = std::min<int>(contact->GetManifold()->pointCount, Collision2D::MAX_CONTACTS);
        for (int i = 0; i < e.count; ++i) {
            e.points[static_cast<size_t>(i)] = FromB2(wm.points[i]);
            e.separations[static_cast<size_t>(i)] = wm.separations[i];
        }
    }
}

void PhysicsWorld2D::Impl::QueueStays() {
    // A pair that began in step 7 gets its Enter there and its first Stay in step 8.
    for (const Pair& p : pairs)
        if (p.touching > 0 && p.beganStep != stepIndex) QueueEvent(Phase::Stay, p, p.contacts[0]);
}

template <typename F> void PhysicsWorld2D::Impl::SendToObject(GameObject* g, F&& call) {
    Ref<GameObject> alive(g);
    // Handlers may add or remove components or destroy the object, so both the reference and the
    // size are read anew on each turn.
    for (size_t i = 0; alive && i < g->components().size(); ++i) {
        Component* c = g->components()[i].get();
        if (c->isActiveAndEnabled()) call(c);
    }
}

void PhysicsWorld2D::Impl::DeliverSide(const Event& e, bool sideB) {
    Collider2D* self = sideB ? e.b.get() : e.a.get();
    Collider2D* other = sideB ? e.a.get() : e.b.get();
    if (!self || !other) return;
    Rigidbody2D* selfBody = sideB ? e.bodyB.get() : e.bodyA.get();
    Rigidbody2D* otherBody = sideB ? e.bodyA.get() : e.bodyB.get();
    GameObject* colliderObject = self->gameObject();
    GameObject* bodyObjectRaw = selfBody ? selfBody->gameObject() : nullptr;
    // Left null when collider and body share an object, so that its components are not called
    // twice.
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
    // Handlers on the collider's object may destroy the other collider, so the body's object is
    // told only if that one still lives.
    Ref<Collider2D> otherAlive(other);
    SendToObject(colliderObject, call);
    if (GameObject* bo = bodyObject.get(); bo && otherAlive) SendToObject(bo, call);
}

void PhysicsWorld2D::Impl::Dispatch() {
    // A nested call, or one during a step, leaves its events in the list for the running loop or
    // for the Dispatch that ends FixedStep.
    if (dispatching || inFixedStep) return;
    dispatching = true;
    // Handlers may add events (removals produce exits); they are delivered in this same pass.
    for (size_t i = 0; i < events.size(); ++i) {
        // Moved out: handlers may add events and so move the list.
        const Event e = std::move(events[i]);
        // An earlier handler in this pass may have ended the touch; its Exit is already queued, so
        // the Stay is dropped.
        if (e.phase == Phase::Stay && !FindPair(e.a.get(), e.b.get())) continue;
        DeliverSide(e, false);
        DeliverSide(e, true);
    }
    events.clear();
    dispatching = false;
}

void PhysicsWorld2D::Impl::Refilter(Collider2D* c) {
    for (FixtureHandle2D* f : c->mFixtures)
        ToB2(f)->Refilter();
}

void PhysicsWorld2D::Impl::FindNewPairs() {
    // The cast is needed because b2World hands out its contact manager only as const.
    const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
}

} // namespace Engine
