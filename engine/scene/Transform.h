// Position, rotation and scale of a GameObject, local to its parent. Every GameObject owns exactly one.
// The world pose is cached: a change marks the node and its subtree stale, and the next read
// recomputes it with the same arithmetic as walking the chain, so cached and fresh values are equal.
#pragma once
#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include <cstdint>

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : mOwner(owner) {}

    GameObject& gameObject() const { return mOwner; }
    /// The parent's transform, or null for a scene root.
    Transform* parent() const;
    /// Re-parents the owner; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    /// Child by relative path ("a/b"), or null.
    Transform* Find(const char* path) const;
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;

    Vector3 localPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vector3 p) {
        mLocalPosition = p;
        Changed();
    }
    Quaternion localRotation() const { return mLocalRotation; }
    void SetLocalRotation(Quaternion q) {
        mLocalRotation = q;
        Changed();
    }
    Vector3 localScale() const { return mLocalScale; }
    void SetLocalScale(Vector3 s) {
        mLocalScale = s;
        Changed();
    }
    Vector3 localEulerAngles() const { return mLocalRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const {
        if (mWorldStale) RefreshWorld();
        return mWorldPosition;
    }
    void SetPosition(Vector3 p);
    Quaternion rotation() const {
        if (mWorldStale) RefreshWorld();
        return mWorldRotation;
    }
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    /// World scale as the product of the scales up the chain (exact without skew).
    Vector3 lossyScale() const {
        if (mWorldStale) RefreshWorld();
        return mWorldScale;
    }

    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(float zDegrees) { SetLocalRotation(mLocalRotation * Quaternion::Euler(0, 0, zDegrees)); }

    /// Counts local changes; systems compare it to notice moves.
    uint64_t version() const { return mVersion; }

    /// Stamp of the latest change that may have moved this node in the world (its own, an ancestor's or
    /// a new parent), on a clock shared by all nodes. A watcher that reads the world pose and then keeps
    /// moveClock() knows nothing up the chain changed while movedAt() stays at or below what it kept.
    uint64_t movedAt() const { return mMovedAt; }
    static uint64_t moveClock() { return sMoveClock; }

    /// Marks the cached world pose of this node and its subtree stale; the owner calls it when the
    /// node changes parent.
    void InvalidateWorld();

private:
    void Changed() {
        ++mVersion;
        if (!mWorldStale) InvalidateWorld();
    }
    void RefreshWorld() const;
    /// Undoes the local poses of chain[n-1] (the topmost) down to chain[0].
    static Vector3 UndoLocal(Vector3 r, const Transform* const* chain, int n);

    GameObject& mOwner;
    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale = Vector3::one();
    uint64_t mVersion = 0;
    // A stale node has only stale descendants (a node is refreshed after its parent), so marking a
    // subtree stops at the first node that is stale already.
    mutable Vector3 mWorldPosition;
    mutable Quaternion mWorldRotation;
    mutable Vector3 mWorldScale = Vector3::one();
    mutable bool mWorldStale = true;
    // Stamped as the node turns stale. A node read since its last stamp is fresh, so the next change up
    // its chain walks down to it and stamps it again.
    uint64_t mMovedAt = 0;
    static inline uint64_t sMoveClock = 0;
};

} // namespace Engine
