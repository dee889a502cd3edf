// Keeping Box2D in line with the scene around a step: Transforms moved by code in, kinematic moves as
// velocities for the step, and the simulated poses back out.
#include "engine/physics/PhysicsWorld2DImpl.h"

namespace Engine {

void PhysicsWorld2D::Impl::SyncTransforms() {
    for (Rigidbody2D* rb : bodies) {
        GameObject* g = rb->gameObject();
        uint64_t v = ChainVersion(g, nullptr);
        if (v == rb->mSyncedVersion) continue;
        rb->mSyncedVersion = v;
        b2Body* b = ToB2(rb->mBody);
        b->SetTransform(WorldPosition2D(g), rb->mSeenRotation.Radians(g->transform().rotation()));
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
        if (c->mOnBodyObject) continue; // the body loop above covers it
        GameObject* g = c->gameObject();
        const Transform& t = g->transform();
        // A static collider's chain is untouched while its stamp stays old; one on a child of a body
        // moves with the body, so it compares the versions up to the body alone.
        const bool isStatic = !c->mAttachedBody;
        if (isStatic && t.movedAt() <= c->mSeenMoveClock) continue;
        uint64_t v = ChainVersion(g, isStatic ? nullptr : c->mAttachedBody->gameObject());
        if (v == c->mSyncedVersion) {
            if (isStatic) {
                (void)t.position(); // fresh again, so the next change up the chain stamps it
                c->mSeenMoveClock = Transform::moveClock();
            }
            continue;
        }
        if (c->mOwnBody && t.lossyScale() == c->mSyncedScale) {
            c->mSyncedVersion = v;
            ToB2(c->mOwnBody)->SetTransform(WorldPosition2D(g), c->mSeenRotation.Radians(t.rotation()));
            c->mSeenMoveClock = Transform::moveClock();
        } else {
            Attach(c);
        }
    }
}

void PhysicsWorld2D::Impl::BeginMoves(float dt) {
    bool dozing = false;
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = ToB2(rb->mBody);
        if (!rb->mHasMovePosition && !rb->mHasMoveRotation) {
            dozing |= !b->IsAwake();
            continue;
        }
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
    if (dozing) WakeDozersNearOthers();
}

void PhysicsWorld2D::Impl::WakeDozersNearOthers() {
    // Contacts that new fixtures or teleports bring are otherwise only made inside the step, after the
    // islands that a dozing body would have seeded are built.
    FindNewPairs();
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = ToB2(rb->mBody);
        if (!b->IsAwake() && b->GetContactList()) b->SetAwake(true);
    }
}

bool PhysicsWorld2D::Impl::MayDoze(const b2Body* b) {
    // A kinematic body that stood still through a whole step has its broad-phase boxes settled; with no
    // contact at all it is in no island but its own, so stepping it changes nothing.
    return b->GetType() == b2_kinematicBody && b->IsAwake() && !b->GetContactList() &&
           b->GetLinearVelocity().x == 0.0f && b->GetLinearVelocity().y == 0.0f &&
           b->GetAngularVelocity() == 0.0f;
}

void PhysicsWorld2D::Impl::WritePose(Transform& t, Vector2 p, bool moved, float angle, bool turned) {
    if (moved) t.SetPosition({p.x, p.y, t.position().z});
    if (turned) {
        Vector3 e = t.eulerAngles();
        t.SetEulerAngles({e.x, e.y, angle * Mathf::Rad2Deg});
    }
}

void PhysicsWorld2D::Impl::WriteRootPose(Transform& t, Vector2 p, bool moved, float angle, bool turned) {
    // A root's world pose is its local one: the same values, without refreshing a world cache that no one
    // may read before the next write.
    if (moved) t.SetLocalPosition({p.x, p.y, t.localPosition().z});
    if (turned) {
        Vector3 e = t.localEulerAngles();
        t.SetLocalEulerAngles({e.x, e.y, angle * Mathf::Rad2Deg});
    }
}

void PhysicsWorld2D::Impl::EndMovesAndWriteBack() {
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = ToB2(rb->mBody);
        if (rb->mHasMovePosition || rb->mHasMoveRotation) {
            // The move does not leave the body moving on by itself.
            if (rb->mHasMovePosition) b->SetLinearVelocity(ToB2(rb->mSavedVelocity));
            if (rb->mHasMoveRotation) b->SetAngularVelocity(rb->mSavedAngularVelocity);
            rb->mHasMovePosition = rb->mHasMoveRotation = false;
        } else if (MayDoze(b)) {
            b->SetAwake(false);
        }
        const bool moves = b->IsEnabled() && b->IsAwake() && b->GetType() != b2_staticBody;
        if (!moves && !rb->mPoseChanged) continue;
        rb->mPoseChanged = false;
        const Vector2 p = FromB2(b->GetPosition());
        const float angle = b->GetAngle();
        const bool moved = p.x != rb->mSyncedPosition.x || p.y != rb->mSyncedPosition.y;
        const bool turned = angle != rb->mSyncedAngle;
        if (!moved && !turned) continue;
        GameObject* g = rb->gameObject();
        if (g->parent())
            WritePose(g->transform(), p, moved, angle, turned);
        else
            WriteRootPose(g->transform(), p, moved, angle, turned);
        rb->mSyncedPosition = p;
        rb->mSyncedAngle = angle;
        rb->mSyncedVersion = ChainVersion(g, nullptr);
    }
}

} // namespace Engine
