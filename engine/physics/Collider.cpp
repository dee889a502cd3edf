// Collider: joins the 3D trigger test while enabled and active.
#include "engine/physics/Collider.h"
#include "engine/core/Runtime.h"
#include "engine/physics/TriggerWorld3D.h"

namespace Engine {

Collider::~Collider() {
    if (mWorld) mWorld->Remove(this);
}

void Collider::OnEnable() {
    if (auto* rt = Runtime::current()) rt->GetSystem<TriggerWorld3D>().Add(this);
}

void Collider::OnDisable() {
    if (mWorld) mWorld->Remove(this);
}

} // namespace Engine
