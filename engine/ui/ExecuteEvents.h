// Delivery of user-interface events to the components of an object, and bubbling up the hierarchy to the
// first object that handles an event kind.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include <array>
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
/// Handlers may change the tree during the call: the list is taken first and re-checked per call. Events
/// arrive every frame, so an object's few handlers are listed inline and only a long list allocates.
template <typename H, typename F> bool Execute(GameObject* go, F&& f) {
    if (!CanHandle<H>(go)) return false;
    constexpr size_t INLINE_TARGETS = 8;
    std::array<Ref<Component>, INLINE_TARGETS> listed;
    std::vector<Ref<Component>> more;
    size_t count = 0;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get())) {
            if (count < INLINE_TARGETS)
                listed[count] = c.get();
            else
                more.emplace_back(c.get());
            ++count;
        }
    bool any = false;
    auto deliver = [&](const Ref<Component>& r) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->IsDestroying()) return;
        f(*dynamic_cast<H*>(c));
        any = true;
    };
    for (size_t i = 0; i < count && i < INLINE_TARGETS; ++i)
        deliver(listed[i]);
    for (const auto& r : more)
        deliver(r);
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
