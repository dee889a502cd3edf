/*
 * Holds what the layout groups share. A changed setting or an enable queues the group with the UI
 * system, and disabling takes it out of the queue again. The helpers turn the alignment into
 * factors, put a child at an offset from the group's top-left corner, and let a ContentSizeFitter
 * size the group from its preferred extents.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void LayoutGroup::SetPadding(RectOffset p) {
    if (p == mPadding) return;
    mPadding = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    if (a == mChildAlignment) return;
    mChildAlignment = a;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    if (isActiveAndEnabled()) UISystem::Get().MarkLayoutForRebuild(this);
}

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> out;
    GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* c = go->GetChild(i);
        if (!c->activeSelf() || c->IsDestroying()) continue;
        if (auto* r = RectTransform::Find(c)) out.push_back(r);
    }
    return out;
}

void LayoutGroup::OnEnable() {
    RectTransform::Of(gameObject());
    SetDirty();
}

void LayoutGroup::OnDisable() {
    if (auto* ui = UISystem::Find()) ui->CancelLayoutRebuild(this);
}

float LayoutGroup::AlignX() const {
    // The enum runs row by row, three to a row, so its order matters here and in AlignY:
    // MiddleRight is 5, giving column 5 % 3 = 2 (factor 1) and row 5 / 3 = 1 (factor 0.5).
    return static_cast<float>(static_cast<int>(mChildAlignment) % 3) * 0.5f;
}

float LayoutGroup::AlignY() const {
    return static_cast<float>(static_cast<int>(mChildAlignment) / 3) * 0.5f;
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y, float width, float height) const {
    Vector2 p = child->pivot();
    // With both anchors on one point the size delta is the size. Layout y grows downwards, hence
    // the minus: x 10, y 20, size 100 by 40 and a centred pivot give (60, -40).
    child->Set({0.0f, 1.0f}, {0.0f, 1.0f}, p, {x + width * p.x, -(y + height * (1.0f - p.y))},
               {width, height});
}

void LayoutGroup::FitToContent() const {
    auto* fitter = GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->enabled()) return;
    RectTransform* rt = RectTransform::Of(gameObject());
    // The width is applied before preferredHeight() is asked, so a height that depends on the
    // width sees the new one.
    if (fitter->m_HorizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, preferredWidth());
    if (fitter->m_VerticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, preferredHeight());
}

} // namespace Engine
