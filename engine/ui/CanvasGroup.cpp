/*
 * Combines the opacity and input settings of the enabled groups above an object. Groups enter the
 * user-interface system's list on enabling and leave it on disabling, and EffectOn matches that
 * list against each ancestor.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/base/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"

namespace Engine {

// Writes by property name go through SetAlpha, so they are clamped too.
CanvasGroup::CanvasGroup() {
    RegisterFloatProperty(
        "alpha", [this] { return mAlpha; }, [this](float v) { SetAlpha(v); });
}

void CanvasGroup::SetAlpha(float a) {
    mAlpha = Mathf::Clamp01(a);
}

void CanvasGroup::OnEnable() {
    UISystem::Get().RegisterGroup(this);
}

void CanvasGroup::OnDisable() {
    if (auto* ui = UISystem::Find()) ui->UnregisterGroup(this);
}

// The object's own groups count as well. Alphas of 0.5 and 0.5 give 0.25, but 0.5 if the inner
// group ignores its parents.
CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* go) {
    Effect e;
    // Groups are few: walk up the hierarchy and look for theirs, not through every component.
    UISystem* ui = UISystem::Find();
    if (!ui || ui->groups().empty()) return e;
    const auto& groups = ui->groups();
    for (const GameObject* g = go; g; g = g->parent()) {
        bool stop = false;
        for (CanvasGroup* group : groups) {
            if (group->gameObject() != g) continue;
            e.alpha *= group->mAlpha;
            e.interactable = e.interactable && group->m_Interactable;
            e.blocksRaycasts = e.blocksRaycasts && group->m_BlocksRaycasts;
            // Only noted here, so that other groups on the same object still count before the walk
            // ends.
            stop = stop || group->m_IgnoreParentGroups;
        }
        if (stop) break;
    }
    return e;
}

} // namespace Engine
