/*
 * Keeps an element's colour and a timed tint, answers pointer hits, and turns the element's
 * rectangle into triangles for the renderer. CrossFadeColor records a fade, which Update then
 * advances. Draw combines colour, tint and group alpha, lets PopulateMesh fill a scratch mesh in
 * local units, and copies that mesh into the draw list under the object's world map.
 */
#include "engine/ui/Graphic.h"
#include "engine/base/Time.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include <algorithm>
#include <cmath>

namespace Engine {

Graphic::Graphic() {
    RegisterColorProperties(mColor);
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

// The cached reference is given up once its component is being destroyed, and the lookup runs
// again.
RectTransform* Graphic::rectTransform() const {
    if (RectTransform* r = mRect.get(); r && !r->IsDestroying()) return r;
    RectTransform* r = RectTransform::Of(gameObject());
    mRect = r;
    return r;
}

Canvas* Graphic::canvas() const {
    UISystem* ui = UISystem::Find();
    if (!ui) return nullptr;
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (Canvas* c = ui->CanvasOn(g); c && c->drawsOnItsOwn()) return c;
    return nullptr;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    // Repeating the same target while its fade runs must not restart it: the elapsed time would
    // return to zero on each call and the fade might never finish.
    if (target == mTintTarget && mTintElapsed < mTintDuration) return;
    mTintFrom = mTint;
    mTintTarget = target;
    mTintDuration = duration;
    mTintElapsed = 0.0f;
    mTintUnscaled = ignoreTimeScale;
    // Update returns at once when the duration is zero, so the target has to be applied here.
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

// Local y points up while v points down, so the bottom-left corner gets v = 1.
void Graphic::PopulateMesh(UIMesh& mesh, Color color) const {
    Rect r = rectTransform()->rect();
    int a = mesh.AddVertex(r.min(), {0, 1}, color);
    int b = mesh.AddVertex({r.xMin(), r.yMax()}, {0, 0}, color);
    int c = mesh.AddVertex(r.max(), {1, 0}, color);
    int d = mesh.AddVertex({r.xMax(), r.yMin()}, {1, 1}, color);
    // Split from top-left to bottom-right (see Image::PopulateMesh).
    mesh.AddTriangle(b, c, d);
    mesh.AddTriangle(d, a, b);
}

void Graphic::Draw(DrawList& list) {
    // Only a canvas places a graphic on screen; outside one it has nothing to show.
    if (!canvas()) return;
    Color color = EffectiveColor();
    if (color.a <= 0.0f) return;
    mScratch.Clear();
    PopulateMesh(mScratch, color);
    // An override may add nothing, as Image does at zero fill; the list is then left untouched.
    if (mScratch.indices.empty()) return;
    list.Begin(drawTexture(), BlendMode::Alpha);
    list.SetLocalToWorld(Affine2::FromTransform(transform()));
    // Mesh indices count from 0 within this graphic, so the index the list returns for the first
    // vertex is added to each of them. This relies on the list numbering the vertices
    // consecutively.
    int base = -1;
    for (const UIVertex& v : mScratch.vertices) {
        int i = list.Vertex(v.position, v.color, v.uv);
        if (base < 0) base = i;
    }
    for (size_t i = 0; i + 2 < mScratch.indices.size(); i += 3)
        list.Triangle(base + mScratch.indices[i], base + mScratch.indices[i + 1],
                      base + mScratch.indices[i + 2]);
}

bool Graphic::GetWorldBounds(Rect& bounds) const {
    // The cached world map of the node, as Draw uses: mapping the four corners walked the chain each.
    const Rect r = rectTransform()->rect();
    // Half extents stay positive for a negative size: a width of -40 gives 20.
    const Vector2 half{std::fabs(r.width) * 0.5f, std::fabs(r.height) * 0.5f};
    bounds = BoundsOf(Affine2::FromTransform(transform()), half, r.center());
    return true;
}

} // namespace Engine
