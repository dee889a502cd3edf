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

void PhysicsWorld2D::Impl::BeginMoves(float dt) {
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

void PhysicsWorld2D::Impl::EndMovesAndWriteBack() {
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

} // namespace Engine
