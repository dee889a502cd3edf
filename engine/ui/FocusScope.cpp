/*
 * Open scopes form a stack in the order they were enabled, and Top, the last active one, decides
 * what Admits lets through. Opening a scope remembers the focus held outside it and may arm it;
 * once armed, LateUpdate puts the focus back inside whenever it is missing or unusable. Closing
 * returns the focus to the remembered object if that can still take it.
 */
#include "engine/ui/FocusScope.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include <algorithm>
#include <vector>

namespace Engine {

namespace {
// Open scopes, opened last at the back.
std::vector<FocusScope*> sOpen;

bool CanTakeFocus(const Selectable* s) {
    return s && s->CanBeReached();
}
} // namespace

FocusScope* FocusScope::Top() {
    for (auto it = sOpen.rbegin(); it != sOpen.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

bool FocusScope::Admits(const GameObject* go) {
    const FocusScope* top = Top();
    // With a scope open, a null object is refused, since the walk up from it finds nothing.
    return !top || top->Contains(go);
}

bool FocusScope::Contains(const GameObject* go) const {
    for (const GameObject* g = go; g; g = g->parent())
        if (g == gameObject()) return true;
    return false;
}

Selectable* FocusScope::FirstSelectable() const {
    if (Selectable* first = m_FirstSelected.get(); CanTakeFocus(first)) return first;
    std::vector<Selectable*> candidates;
    for (Selectable* s : gameObject()->GetComponentsInChildren<Selectable>(false))
        if (CanTakeFocus(s)) candidates.push_back(s);
    Selectable::SortInReadingOrder(candidates);
    return candidates.empty() ? nullptr : candidates.front();
}

void FocusScope::SelectFirst() {
    if (Top() != this) return;
    // Armed before the search, so if nothing can be selected yet, LateUpdate tries again each
    // frame.
    mArmed = true;
    EventSystem* events = EventSystem::current();
    Selectable* first = FirstSelectable();
    if (events && first) events->SetSelectedGameObject(first->gameObject());
}

void FocusScope::OnEnable() {
    std::erase(sOpen, this);
    sOpen.push_back(this);
    mArmed = false;
    EventSystem* events = EventSystem::current();
    GameObject* held = events ? events->currentSelectedGameObject() : nullptr;
    // A focus already inside the scope is not remembered, as there is nothing outside to return
    // to.
    mPrevious = held && !Contains(held) ? held : nullptr;
    // The children are switched on after this object, so the default action is selected once they are:
    // by this frame's LateUpdate, or by the first move. Until then the old focus, being outside, takes
    // no submit.
    mArmed = m_SelectOnEnable;
}

void FocusScope::OnDisable() {
    // Removed first, so that Admits below judges the previous object by the scope that is now on
    // top.
    std::erase(sOpen, this);
    mArmed = false;
    EventSystem* events = EventSystem::current();
    if (!events) return;
    GameObject* held = events->currentSelectedGameObject();
    if (held && !Contains(held)) return; // the focus has already moved elsewhere
    GameObject* previous = mPrevious.get();
    mPrevious = nullptr;
    if (previous && previous->activeInHierarchy() && Admits(previous) &&
        CanTakeFocus(previous->GetComponent<Selectable>())) {
        events->SetSelectedGameObject(previous);
        return;
    }
    events->SetSelectedGameObject(nullptr);
    // With no usable previous focus, an armed scope underneath selects its own default at once.
    if (FocusScope* top = Top(); top && top->mArmed) top->SelectFirst();
}

void FocusScope::LateUpdate() {
    if (!mArmed || Top() != this) return;
    EventSystem* events = EventSystem::current();
    if (!events) return;
    GameObject* held = events->currentSelectedGameObject();
    if (held && held->activeInHierarchy() && Contains(held) && CanTakeFocus(held->GetComponent<Selectable>()))
        return;
    SelectFirst();
}

} // namespace Engine
