#include "engine/ui/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {
Canvas* ParentCanvas(const GameObject* go) {
    GameObject* p = go ? go->parent() : nullptr;
    return p ? p->GetComponentInParent<Canvas>(true) : nullptr;
}

void CollectFrom(const GameObject* go, const Canvas* owner, std::vector<Graphic*>& out) {
    if (!go->activeInHierarchy()) return;
    if (auto* c = go->GetComponent<Canvas>(); c && c != owner && c->enabled() && c->drawsOnItsOwn()) return;
    for (auto& comp : go->components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->isActiveAndEnabled() && !g->IsDestroying())
            out.push_back(g);
    for (int i = 0; i < go->childCount(); ++i)
        CollectFrom(go->GetChild(i), owner, out);
}
} // namespace

bool Canvas::isRootCanvas() const {
    return ParentCanvas(gameObject()) == nullptr;
}

bool Canvas::drawsOnItsOwn() const {
    return isRootCanvas() || m_OverrideSorting;
}

int Canvas::sortingOrder() const {
    if (drawsOnItsOwn()) return m_SortingOrder;
    return ParentCanvas(gameObject())->sortingOrder();
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return ParentCanvas(gameObject())->scaleFactor();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ComputeScaleFactor(UISystem::Get().screenSize());
    return m_ScaleFactor > 0.0f ? m_ScaleFactor : 1.0f;
}

const Camera* Canvas::eventCamera() const {
    if (!isRootCanvas()) return ParentCanvas(gameObject())->eventCamera();
    return m_RenderMode == RenderMode::ScreenSpaceCamera ? m_WorldCamera : nullptr;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Canvas::UpdatePlacement() {
    if (!isRootCanvas()) return;
    Vector2 screen = UISystem::Get().screenSize();
    float s = scaleFactor();
    RectTransform* rt = rectTransform();
    rt->SetDrivenByCanvas(true, screen / s);
    // World units are screen pixels: the camera of a screen-space canvas maps them one to one.
    Transform& t = gameObject()->transform();
    Vector2 p = rt->pivot();
    Vector3 pos{screen.x * p.x, screen.y * p.y, 0.0f};
    Vector3 scale{s, s, 1.0f};
    if (!(t.localPosition() == pos)) t.SetLocalPosition(pos);
    if (!(t.localScale() == scale)) t.SetLocalScale(scale);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    CollectFrom(gameObject(), this, out);
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    UISystem::Get().RegisterCanvas(this);
    UpdatePlacement();
}

void Canvas::OnDisable() {
    if (auto* ui = UISystem::Find()) ui->UnregisterCanvas(this);
    if (auto* rt = GetComponent<RectTransform>()) rt->SetDrivenByCanvas(false);
}

} // namespace Engine
