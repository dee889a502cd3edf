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
    Vector3 local = mLocalPosition + mLocalRotation * Vector3::Scale(mLocalScale, p);
    const Transform* par = parent();
    return par ? par->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* par = parent();
    Vector3 inParent = par ? par->InverseTransformPoint(world) : world;
    // Unturned, unit-scaled levels (most of a UI tree) skip the rotation and the divisions, which
    // would give the same numbers.
    Vector3 r = inParent - mLocalPosition;
    if (mLocalRotation.x != 0.0f || mLocalRotation.y != 0.0f || mLocalRotation.z != 0.0f)
        r = Quaternion::Inverse(mLocalRotation) * r;
    auto unscale = [](float v, float s) { return s == 1.0f ? v : v / (s != 0.0f ? s : 1.0f); };
    return {unscale(r.x, mLocalScale.x), unscale(r.y, mLocalScale.y), unscale(r.z, mLocalScale.z)};
}

void Transform::InvalidateWorld() {
    if (mWorldStale) return;
    mWorldStale = true;
    for (int i = 0; i < mOwner.childCount(); ++i)
        mOwner.GetChild(i)->transform().InvalidateWorld();
}

void Transform::RefreshWorld() const {
    const Transform* par = parent();
    if (par) {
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
    SetLocalRotation(par ? Quaternion::Inverse(par->rotation()) * q : q);
}

} // namespace Engine
