// Opacity and interactivity for a subtree. Nested groups multiply their alpha; the strictest setting of
// interactable and blocks-raycasts wins, up to a group that ignores its parents.
#pragma once
#include "engine/scene/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    CanvasGroup();

    float alpha() const { return mAlpha; }
    /// Clamped to [0, 1].
    void SetAlpha(float a);
    bool m_Interactable = true;
    /// When false, graphics under the group are not hit and let the pointer through.
    bool m_BlocksRaycasts = true;
    /// Stops the walk up to parent groups.
    bool m_IgnoreParentGroups = false;

    /// The combined effect of the enabled groups on an object and its ancestors.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject* go);

    void OnEnable() override;
    void OnDisable() override;

private:
    float mAlpha = 1.0f;
};

} // namespace Engine
