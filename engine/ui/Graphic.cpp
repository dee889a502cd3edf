#include "engine/ui/Graphic.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Graphic::Graphic() {
    RegisterFloatProperty(
        "color.r", [this] { return mColor.r; }, [this](float v) { mColor.r = v; });
    RegisterFloatProperty(
        "color.g", [this] { return mColor.g; }, [this](float v) { mColor.g = v; });
    RegisterFloatProperty(
        "color.b", [this] { return mColor.b; }, [this](float v) { mColor.b = v; });
    RegisterFloatProperty(
        "color.a", [this] { return mColor.a; }, [this](float v) { mColor.a = v; });
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled() && c->drawsOnItsOwn()) return c;
    return nullptr;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    if (target == mTintTarget && mTintElapsed < mTintDuration) return;
    mTintFrom = mTint;
    mTintTarget = target;
    mTintDuration = duration;
    mTintElapsed = 0.0f;
    mTintUnscaled = ignoreTimeScale;
    if (duration <= 0.0f) mTint = target;
}

void Graphic::Update() {
    if (mTintElapsed >= mTintDuration) return;
    mTintElapsed += mTintUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    mTint = Color::Lerp(mTintFrom, mTintTarget, mTintElapsed / mTintDuration);
}

Color Graphic::EffectiveColor() const {
    Color c = mColor * mTint;
    c.a *= CanvasGroup::EffectOn(gameObject()).alpha;
    return c;
}

bool Graphic::Raycast(Vector2 screen, const Camera* camera) const {
    if (!m_RaycastTarget || !isActiveAndEnabled()) return false;
    if (!CanvasGroup::EffectOn(gameObject()).blocksRaycasts) return false;
    return rectTransform()->ContainsScreenPoint(screen, camera);
}

void Graphic::PopulateMesh(UIMesh& mesh, Color color) const {
    Rect r = rectTransform()->rect();
    int a = mesh.AddVertex(r.min(), {0, 0}, color);
    int b = mesh.AddVertex({r.xMin(), r.yMax()}, {0, 1}, color);
    int c = mesh.AddVertex(r.max(), {1, 1}, color);
    int d = mesh.AddVertex({r.xMax(), r.yMin()}, {1, 0}, color);
    mesh.AddTriangle(a, b, c);
    mesh.AddTriangle(c, d, a);
}

} // namespace Engine
