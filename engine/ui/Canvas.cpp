/*
 * Works out how large a canvas is, where it sits and what it draws. A question put to a nested
 * canvas climbs from parent to parent until a root answers it, from its camera or the screen and
 * from its scaler. A root is sized in canvas units and then scaled to cover its pixels, on
 * enabling and whenever placement runs again. Collecting goes down the tree instead and stops at
 * canvases that draw on their own.
 */
#include "engine/ui/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {
// The search starts at the parent, so a canvas on the object itself does not count. A disabled
// canvas still counts; one being destroyed does not.
Canvas* ParentCanvas(const GameObject* go) {
    for (GameObject* p = go ? go->parent() : nullptr; p; p = p->parent())
        for (auto& c : p->components())
            if (Canvas* canvas = c->AsCanvas(); canvas && !c->IsDestroying()) return canvas;
    return nullptr;
}

// Parents come before children and siblings go in index order, which is the drawing order. An
// inactive object cuts off its whole subtree. The cast is unchecked, so the take test must accept
// only renderers that are a T.
template <typename T, typename Pred>
void CollectFrom(const UISystem& ui, const GameObject* go, const Canvas* owner, std::vector<T*>& out,
                 Pred take) {
    if (!go->activeInHierarchy()) return;
    if (Canvas* c = ui.CanvasOn(go); c && c != owner && c->drawsOnItsOwn()) return;
    // The cheap test first: the type tests only run for renderers that draw.
    for (auto& comp : go->components())
        if (comp->isActiveAndEnabled())
            if (Renderer* r = comp->AsRenderer(); r && take(r)) out.push_back(static_cast<T*>(r));
    for (int i = 0; i < go->childCount(); ++i)
        CollectFrom(ui, go->GetChild(i), owner, out, take);
}
} // namespace

bool Canvas::isRootCanvas() const {
    return ParentCanvas(gameObject()) == nullptr;
}

Canvas* Canvas::parentCanvas() const {
    return ParentCanvas(gameObject());
}

bool Canvas::drawsOnItsOwn() const {
    return isRootCanvas() || m_OverrideSorting;
}

int Canvas::sortingOrder() const {
    if (drawsOnItsOwn()) return m_SortingOrder;
    // Needs no null check: a canvas that does not draw on its own has a parent canvas.
    return ParentCanvas(gameObject())->sortingOrder();
}

float Canvas::scaleFactor() const {
    if (const Canvas* parent = ParentCanvas(gameObject())) return parent->scaleFactor();
    return RootScaleFactor(RootPixelSize(RootEventCamera()));
}

float Canvas::RootScaleFactor(Vector2 pixelSize) const {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ComputeScaleFactor(pixelSize);
    // PlaceRoot divides by this factor, so zero or less falls back to 1.
    return m_ScaleFactor > 0.0f ? m_ScaleFactor : 1.0f;
}

Vector2 Canvas::pixelSize() const {
    if (const Canvas* parent = ParentCanvas(gameObject())) return parent->pixelSize();
    return RootPixelSize(RootEventCamera());
}

Vector2 Canvas::RootPixelSize(const Camera* camera) const {
    if (camera) {
        Rect px = camera->pixelRect();
        if (px.width > 0.0f && px.height > 0.0f) return px.size();
    }
    return UISystem::Get().screenSize();
}

const Camera* Canvas::eventCamera() const {
    if (const Canvas* parent = ParentCanvas(gameObject())) return parent->eventCamera();
    return RootEventCamera();
}

const Camera* Canvas::RootEventCamera() const {
    return m_RenderMode == RenderMode::ScreenSpaceCamera ? m_WorldCamera.get() : nullptr;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Canvas::UpdatePlacement() {
    if (isRootCanvas()) PlaceRoot();
}

void Canvas::PlaceRoot() {
    const Camera* camera = RootEventCamera();
    Vector2 screen = RootPixelSize(camera);
    float s = RootScaleFactor(screen);
    RectTransform* rt = rectTransform();
    rt->SetDrivenByCanvas(true, screen / s);
    Transform& t = gameObject()->transform();
    Vector2 p = rt->pivot();
    Vector3 pos;
    float unitsPerPixel = 1.0f;
    if (const Camera* cam = camera) {
        // Fill the camera's view: the pivot sits on the matching point of its viewport.
        Rect px = cam->pixelRect();
        pos = RectTransform::ScreenToWorld({px.x + px.width * p.x, px.y + px.height * p.y}, cam);
        unitsPerPixel = cam->pixelsPerUnit() > 0.0f ? 1.0f / cam->pixelsPerUnit() : 1.0f;
    } else {
        pos = RectTransform::ScreenToWorld({screen.x * p.x, screen.y * p.y}, nullptr);
    }
    Vector3 scale{s * unitsPerPixel, s * unitsPerPixel, 1.0f};
    // Written only when different: SetLocalScale, for one, marks the whole subtree stale even for
    // an equal value.
    if (!(t.position() == pos)) t.SetPosition(pos);
    if (!(t.localScale() == scale)) t.SetLocalScale(scale);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    CollectFrom(UISystem::Get(), gameObject(), this, out,
                [](Renderer* r) { return r->AsGraphic() != nullptr; });
}

void Canvas::CollectRenderers(std::vector<Renderer*>& out) const {
    CollectFrom(UISystem::Get(), gameObject(), this, out,
                [](Renderer* r) { return r->AsGraphic() || r->AsLabel(); });
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    UISystem::Get().RegisterCanvas(this);
    UpdatePlacement();
}

void Canvas::OnDisable() {
    // Find may give null, so a canvas can still be disabled once the system is gone.
    if (auto* ui = UISystem::Find()) ui->UnregisterCanvas(this);
    if (auto* rt = GetComponent<RectTransform>()) rt->SetDrivenByCanvas(false);
}

} // namespace Engine
