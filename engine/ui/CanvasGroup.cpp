#include "engine/ui/CanvasGroup.h"
#include "engine/base/Mathf.h"
#include "engine/scene/GameObject.h"

namespace Engine {

CanvasGroup::CanvasGroup() {
    RegisterFloatProperty(
        "alpha", [this] { return mAlpha; }, [this](float v) { SetAlpha(v); });
}

void CanvasGroup::SetAlpha(float a) {
    mAlpha = Mathf::Clamp01(a);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* go) {
    Effect e;
    for (const GameObject* g = go; g; g = g->parent()) {
        bool stop = false;
        for (auto& c : g->components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || !group->enabled() || group->IsDestroying()) continue;
            e.alpha *= group->mAlpha;
            e.interactable = e.interactable && group->m_Interactable;
            e.blocksRaycasts = e.blocksRaycasts && group->m_BlocksRaycasts;
            stop = stop || group->m_IgnoreParentGroups;
        }
        if (stop) break;
    }
    return e;
}

} // namespace Engine
