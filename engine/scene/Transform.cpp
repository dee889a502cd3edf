/*
 * Tree calls are passed on to the owning GameObject, which holds the real links. Local position,
 * rotation and scale are the source, and the world values are a cache that InvalidateWorld marks
 * stale and RefreshWorld recomputes. The world setters turn their value into the parent's space
 * and hand it to the local setters.
 */
#include "engine/scene/Transform.h"
#include "engine/scene/GameObject.h"
#include <string_view>

namespace Engine {

Transform* Transform::parent() const {
    GameObject* p = mOwner.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    mOwner.SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return mOwner.childCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* c = mOwner.GetChild(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(const char* path) const {
    GameObject* g = mOwner.Find(path);
    return g ? &g->transform() : nullptr;
}

void Transform::SetSiblingIndex(int index) {
    mOwner.SetSiblingIndex(index);
}
int Transform::GetSiblingIndex() const {
    return mOwner.GetSiblingIndex();
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Up the chain one level at a time. Unturned, unit-scaled levels skip the rotation and the scaling,
    // which would give the same numbers.
    for (const Transform* t = this; t; t = t->parent()) {
        const Quaternion& q = t->mLocalRotation;
        const Vector3& s = t->mLocalScale;
        // Scale, then turn, then move: with scale 2 and position (10, 0, 0), the point (1, 0, 0)
        // becomes (2, 0, 0) and then (12, 0, 0).
        if (s.x != 1.0f || s.y != 1.0f || s.z != 1.0f) p = Vector3::Scale(s, p);
        if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) p = q * p;
        p = t->mLocalPosition + p;
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // From the root down, so each level undoes its parent's work first.
    constexpr int MAX_DEPTH = 32;
    const Transform* chain[MAX_DEPTH];
    int n = 0;
    for (const Transform* t = this; t; t = t->parent()) {
        // When the array is full, a recursive call undoes the levels above first. At 40 levels
        // that call takes the top 8 and this one the remaining 32.
        if (n == MAX_DEPTH) return UndoLocal(t->InverseTransformPoint(world), chain, n);
        chain[n++] = t;
    }
    return UndoLocal(world, chain, n);
}

Vector3 Transform::UndoLocal(Vector3 r, const Transform* const* chain, int n) {
    // Unturned, unit-scaled levels (most of a UI tree) skip the rotation and the divisions, which
    // would give the same numbers.
    auto unscale = [](float v, float s) { return s == 1.0f ? v : v / (s != 0.0f ? s : 1.0f); };
    while (n-- > 0) {
        const Transform& t = *chain[n];
        r = r - t.mLocalPosition;
        if (t.mLocalRotation.x != 0.0f || t.mLocalRotation.y != 0.0f || t.mLocalRotation.z != 0.0f)
            r = Quaternion::Inverse(t.mLocalRotation) * r;
        // A zero scale can't be undone, so unscale divides by 1 and keeps the component as it is.
        r = {unscale(r.x, t.mLocalScale.x), unscale(r.y, t.mLocalScale.y), unscale(r.z, t.mLocalScale.z)};
    }
    return r;
}

void Transform::InvalidateWorld() {
    // Relies on a stale object's descendants being stale too, so repeated moves between reads stop
    // here.
    if (mWorldStale) return;
    mWorldStale = true;
    mMovedAt = ++sMoveClock;
    for (int i = 0; i < mOwner.childCount(); ++i)
        mOwner.GetChild(i)->transform().InvalidateWorld();
}

void Transform::RefreshWorld() const {
    const Transform* par = parent();
    if (par) {
        // Parent first: clearing this flag under a stale parent would break the rule that lets
        // InvalidateWorld stop early.
        if (par->mWorldStale) par->RefreshWorld();
        mWorldPosition = par->TransformPoint(mLocalPosition);
        mWorldRotation = par->mWorldRotation * mLocalRotation;
        mWorldScale = Vector3::Scale(par->mWorldScale, mLocalScale);
    } else {
        mWorldPosition = mLocalPosition;
        mWorldRotation = mLocalRotation;
        mWorldScale = mLocalScale;
    }
    mWorldStale = false;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    const Transform* par = parent();
    // World is parent times local, so the local turn is the parent's inverse times q, in that
    // order.
    SetLocalRotation(par ? Quaternion::Inverse(par->rotation()) * q : q);
}

} // namespace Engine
