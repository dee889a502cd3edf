// Rigidbody2D: settings kept on the component and mirrored onto its Box2D body while it is in the world.
#include "engine/physics/Rigidbody2D.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Box2DHandles.h"
#include "engine/physics/PhysicsWorld2D.h"
#include <cmath>

namespace Engine {

// Keeps every setting in a member and, while the component has a Box2D body, copies it there too.
// The pose and motion getters read the live body and fall back to the members outside the world.
// Simple values go straight to the body, while type, simulated, mass and frozen rotation pass
// through ApplySettings to the world. Joining and leaving go through the world as well, which owns
// the body. Angles are degrees on this side and radians in Box2D.
Rigidbody2D::Rigidbody2D() = default;

// The world clears mWorld on the bodies it still lists when it is destroyed, so a component that
// outlives it skips the call.
Rigidbody2D::~Rigidbody2D() {
    if (mWorld) mWorld->RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
    if (auto* rt = Runtime::current()) rt->GetSystem<PhysicsWorld2D>().AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (mWorld) mWorld->RemoveBody(this);
}

void Rigidbody2D::OnDestroy() {
    if (mWorld) mWorld->RemoveBody(this);
}

void Rigidbody2D::ApplySettings() {
    if (mWorld && mBody) mWorld->ApplyBodySettings(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Setting the same type again must not reach the world, since a change of type ends the body's
    // contacts.
    if (mBodyType == type) return;
    mBodyType = type;
    ApplySettings();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (mSimulated == simulated) return;
    mSimulated = simulated;
    ApplySettings();
}

Vector2 Rigidbody2D::position() const {
    return mBody ? FromB2(ToB2(mBody)->GetPosition()) : mPosition;
}

void Rigidbody2D::SetPosition(Vector2 p) {
    mPosition = p;
    if (mBody) {
        b2Body* b = ToB2(mBody);
        b->SetTransform(ToB2(p), b->GetAngle());
        // A kinematic body may be dozing, and asleep it would skip contact updates at its new
        // place.
        b->SetAwake(true);
        mPoseChanged = true;
    } else if (gameObject()) {
        // Out of the world the Transform is the pose the body comes back with.
        Vector3 old = transform().position();
        // Physics has no z, so the object keeps its own depth.
        transform().SetPosition({p.x, p.y, old.z});
    }
}

float Rigidbody2D::rotation() const {
    return mBody ? ToB2(mBody)->GetAngle() * Mathf::Rad2Deg : mRotation;
}

void Rigidbody2D::SetRotation(float degrees) {
    mRotation = degrees;
    if (mBody) {
        b2Body* b = ToB2(mBody);
        b->SetTransform(b->GetPosition(), degrees * Mathf::Deg2Rad);
        b->SetAwake(true);
        mPoseChanged = true;
    } else if (gameObject()) {
        // Only z is replaced; the tilt about x and y stays.
        Vector3 e = transform().eulerAngles();
        transform().SetEulerAngles({e.x, e.y, degrees});
    }
}

Vector2 Rigidbody2D::velocity() const {
    return mBody ? FromB2(ToB2(mBody)->GetLinearVelocity()) : mVelocity;
}

// Box2D ignores a velocity given to a static body and wakes a sleeping body when the velocity is
// not zero.
void Rigidbody2D::SetVelocity(Vector2 v) {
    mVelocity = v;
    if (mBody) ToB2(mBody)->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return mBody ? ToB2(mBody)->GetAngularVelocity() * Mathf::Rad2Deg : mAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    mAngularVelocity = degreesPerSecond;
    if (mBody) ToB2(mBody)->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated test so that NaN, which fails every comparison, is refused along with 0
    // and negatives. The old mass stays.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody2D mass must be above 0", this);
        return;
    }
    mMass = mass;
    ApplySettings();
}

void Rigidbody2D::SetGravityScale(float scale) {
    mGravityScale = scale;
    if (mBody) ToB2(mBody)->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float linearDamping) {
    // Negative damping would speed the body up. NaN also becomes 0, because std::max returns its
    // first argument unless that is less than the second.
    mDrag = std::max(0.0f, linearDamping);
    if (mBody) ToB2(mBody)->SetLinearDamping(mDrag);
}

void Rigidbody2D::SetAngularDrag(float angularDamping) {
    mAngularDrag = std::max(0.0f, angularDamping);
    if (mBody) ToB2(mBody)->SetAngularDamping(mAngularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    mFreezeRotation = freeze;
    ApplySettings();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    mDetection = mode;
    // The bullet flag adds swept tests between dynamic bodies; Box2D sweeps dynamic bodies against
    // static ones without it.
    if (mBody) ToB2(mBody)->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

// Stores only a target, apart from mPosition, so position() still gives the old pose until the
// step has run.
void Rigidbody2D::MovePosition(Vector2 p) {
    mHasMovePosition = true;
    mMovePosition = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    mHasMoveRotation = true;
    mMoveRotation = degrees;
}

// With mass 2 and a step of 0.02 s, a Force of 10 adds 10 / 2 * 0.02 = 0.1 to the velocity in that
// step, while an Impulse of 10 adds 5 at once. Outside the world the call is dropped, not kept for
// later.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!mBody || mBodyType != RigidbodyType2D::Dynamic) return;
    b2Body* b = ToB2(mBody);
    if (mode == ForceMode2D::Force) {
        b->ApplyForceToCenter(ToB2(force), true);
        // Automatic force clearing is off in the world, so it must hear that a force is waiting;
        // left uncleared, the push would act again in later steps. An impulse leaves no force
        // behind.
        mWorld->NoteForce();
    } else
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
}

// Works like AddForce, but the turning effect is divided by the rotational inertia instead of the
// mass.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!mBody || mBodyType != RigidbodyType2D::Dynamic) return;
    b2Body* b = ToB2(mBody);
    if (mode == ForceMode2D::Force) {
        b->ApplyTorque(torque, true);
        mWorld->NoteForce();
    } else
        b->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::WakeUp() {
    if (mBody) ToB2(mBody)->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
    return mBody && ToB2(mBody)->IsAwake();
}

} // namespace Engine
