// A body of the 2D physics world. Colliders on its object and on children (up to the next body below)
// are its shapes. It joins the world when enabled and active, leaves it when disabled or destroyed, and
// after every physics step writes its pose back to its Transform.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/physics/SeenRotation.h"
#include "engine/scene/Component.h"
#include <cstdint>

namespace Engine {

class PhysicsWorld2D;
struct BodyHandle2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D {
    Force,  ///< Acts over the physics step and is divided by the mass.
    Impulse ///< Changes the momentum at once.
};
enum class CollisionDetectionMode2D {
    Discrete,  ///< Fast bodies may pass thin dynamic shapes.
    Continuous ///< Swept against every other body.
};

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return mBodyType; }
    /// Changing the type of a body in the world ends its contacts (they start again in the next step).
    void SetBodyType(RigidbodyType2D type);
    /// False takes the body and its colliders out of the world (ongoing contacts exit); the pose is kept.
    bool simulated() const { return mSimulated; }
    void SetSimulated(bool simulated);

    /// World position of the body; setting it teleports the body now (the Transform follows after the step).
    Vector2 position() const;
    void SetPosition(Vector2 position);
    /// Rotation about z in degrees.
    float rotation() const;
    void SetRotation(float degrees);
    Vector2 velocity() const;
    /// Takes effect at once; out of the world it is kept for when the body returns.
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float mass() const { return mMass; }
    /// Mass in game units; shapes keep their relative mass distribution. Must be above 0.
    void SetMass(float mass);
    float gravityScale() const { return mGravityScale; }
    void SetGravityScale(float scale);
    float drag() const { return mDrag; }
    void SetDrag(float linearDamping);
    float angularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float angularDamping);
    bool freezeRotation() const { return mFreezeRotation; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D collisionDetectionMode() const { return mDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    /// Moves the body to the position through the next physics step: a kinematic body sweeps there and
    /// pushes dynamic bodies it meets. The last call before the step wins; the body's velocity is the same
    /// after the step as before (meant for kinematic bodies).
    void MovePosition(Vector2 position);
    /// Turns the body to the angle (degrees) through the next physics step, like MovePosition.
    void MoveRotation(float degrees);
    /// Acts in the next physics step (Force) or at once (Impulse); dynamic bodies in the world only.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Torque in the same two modes as AddForce.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Only a kinematic body that stands still clear of every other body dozes, until a move, a new
    /// velocity or a body coming near wakes it; others never sleep (they would miss triggers moved onto
    /// them). Kept for code that asks.
    void WakeUp();
    bool IsAwake() const;
    /// True while the body is part of the simulated world.
    bool inWorld() const { return mBody != nullptr; }

    /// Joins the world at the Transform's pose; colliders below it become its shapes.
    void OnEnable() override;
    /// Leaves the world; ongoing contacts get their exits at once.
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld2D;
    void ApplySettings();

    PhysicsWorld2D* mWorld = nullptr;
    BodyHandle2D* mBody = nullptr; ///< Owned by the world; null while out of it.
    RigidbodyType2D mBodyType = RigidbodyType2D::Dynamic;
    CollisionDetectionMode2D mDetection = CollisionDetectionMode2D::Discrete;
    bool mSimulated = true;
    bool mFreezeRotation = false;
    float mMass = 1.0f;
    float mGravityScale = 1.0f;
    float mDrag = 0.0f;
    float mAngularDrag = 0.05f;
    // Pose and motion kept while the body is out of the world.
    Vector2 mPosition;
    float mRotation = 0.0f;
    Vector2 mVelocity;
    float mAngularVelocity = 0.0f;
    // Pending kinematic moves for the next step.
    bool mHasMovePosition = false;
    bool mHasMoveRotation = false;
    Vector2 mMovePosition;
    float mMoveRotation = 0.0f;
    Vector2 mSavedVelocity;
    float mSavedAngularVelocity = 0.0f;
    bool mPoseChanged = false; ///< Set through the body; the Transform follows after the step.
    uint64_t mSyncedVersion = 0;
    Vector2 mSyncedPosition; ///< Body pose that the Transform shows.
    float mSyncedAngle = 0.0f;
    Vector3 mSyncedScale = Vector3::one();
    SeenRotation mSeenRotation;
    int mListIndex = -1;
};

} // namespace Engine
