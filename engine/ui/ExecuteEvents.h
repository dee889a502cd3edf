// Delivery of user-interface events to the components of an object, and bubbling up the hierarchy to the
// first object that handles an event kind.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include <vector>

namespace Engine::ExecuteEvents {

/// True when the object has an active, enabled component implementing H.
template <typename H> bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy() || go->IsDestroying()) return false;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroying()) return true;
    return false;
}

/// Calls f(handler) on every active, enabled component of the object implementing H; true when any.
/// Handlers may change the tree during the call: the list is taken first and re-checked per call.
template <typename H, typename F> bool Execute(GameObject* go, F&& f) {
    if (!CanHandle<H>(go)) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->IsDestroying()) continue;
        f(*dynamic_cast<H*>(c));
        any = true;
    }
    return any;
}

/// The object itself or its nearest ancestor that handles H; null when none.
template <typename H> GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        if (CanHandle<H>(g)) return g;
    return nullptr;
}

/// Delivers to the first object up the hierarchy that handles H; returns it, or null.
template <typename H, typename F> GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, f);
    return target;
}

} // namespace Engine::ExecuteEvents
