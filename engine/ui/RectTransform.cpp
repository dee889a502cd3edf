/*
 * Works out rectangles from anchors, pivot and size, and writes the resulting pivot position into
 * the object's Transform. Setters first adopt any move made directly on the transform, then store
 * their values and call Changed, which reports to the UI system and syncs the subtree. The sync
 * does the same adopt-then-write on each rectangle and hands the computed rectangle down to the
 * children. A rectangle driven by a canvas takes its size from there and leaves its transform
 * alone.
 */
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UISystem.h"

namespace Engine {

RectTransform* RectTransform::Find(const GameObject* go) {
    if (!go) return nullptr;
    // A rectangle being destroyed is passed over, so Of can add a fresh one while the old one is
    // still in the component list.
    for (auto& c : go->components())
        if (RectTransform* r = c->AsRectTransform(); r && !r->IsDestroying()) return r;
    return nullptr;
}

RectTransform* RectTransform::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* r = Find(go)) return r;
    return go->AddComponent<RectTransform>();
}

Vector2 RectTransform::anchoredPosition() const {
    // Reading may update the stored position: a move made on the transform since the last write is
    // taken over here, which is why the const is cast away.
    const_cast<RectTransform*>(this)->AdoptExternalMove();
    return mAnchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    AdoptExternalMove();
    mAnchorMin = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    AdoptExternalMove();
    mAnchorMax = v;
    Changed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    AdoptExternalMove();
    mAnchorMin = min;
    mAnchorMax = max;
    Changed();
}
void RectTransform::SetPivot(Vector2 v) {
    AdoptExternalMove();
    mPivot = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Adopting first marks an outside move as seen. Left until the sync in Changed, it would be
    // adopted there and overwrite v.
    AdoptExternalMove();
    mAnchoredPosition = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    AdoptExternalMove();
    mSizeDelta = v;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->size() : Vector2{};
    Vector2 d = mSizeDelta;
    // The span between the anchors already supplies part of the size. With a parent 400 wide and
    // anchors at 0.25 and 0.75 the span is 200, so a size of 260 needs a delta of 60. Without a
    // parent rectangle the delta is the size itself.
    if (axis == 0)
        d.x = size - parentSize.x * (mAnchorMax.x - mAnchorMin.x);
    else
        d.y = size - parentSize.y * (mAnchorMax.y - mAnchorMin.y);
    SetSizeDelta(d);
}

Vector2 RectTransform::offsetMin() const {
    Vector2 p = anchoredPosition();
    return {p.x - mSizeDelta.x * mPivot.x, p.y - mSizeDelta.y * mPivot.y};
}
Vector2 RectTransform::offsetMax() const {
    Vector2 p = anchoredPosition();
    return {p.x + mSizeDelta.x * (1.0f - mPivot.x), p.y + mSizeDelta.y * (1.0f - mPivot.y)};
}
void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    AdoptExternalMove();
    // The size comes first because the position is derived from it. Offsets of -40 and 60 with
    // pivot 0.5 give a delta of 100 and a position of 10, from which offsetMin and offsetMax
    // return the same two values.
    mSizeDelta = max - min;
    mAnchoredPosition = {min.x + mSizeDelta.x * mPivot.x, min.y + mSizeDelta.y * mPivot.y};
    Changed();
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
    AdoptExternalMove();
    mAnchorMin = anchorMin;
    mAnchorMax = anchorMax;
    mPivot = pivot;
    mAnchoredPosition = anchoredPosition;
    mSizeDelta = sizeDelta;
    // One call after all five values means one sync of the subtree, and no child is placed from a
    // half-changed rectangle.
    Changed();
}

void RectTransform::Stretch() {
    AdoptExternalMove();
    mAnchorMin = {0.0f, 0.0f};
    mAnchorMax = {1.0f, 1.0f};
    mAnchoredPosition = {};
    mSizeDelta = {};
    Changed();
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    if (!p) return nullptr;
    if (p == mCachedParent)
        if (RectTransform* r = mCachedParentRect.get(); r && !r->IsDestroying()) return r;
    RectTransform* r = Find(p);
    // Only a hit is cached. A parent without a rectangle is searched again on each call, so one
    // added to it later is found.
    mCachedParent = r ? p : nullptr;
    mCachedParentRect = r;
    return r;
}

Rect RectTransform::rect() const {
    // A driven size does not depend on the parent, so the walk up through parentRect() ends here.
    if (mDriven) return RectIn({});
    RectTransform* p = parentRect();
    return RectIn(p ? p->size() : Vector2{});
}

Rect RectTransform::RectIn(Vector2 parentSize) const {
    Vector2 size = mDrivenSize;
    if (!mDriven)
        size = {parentSize.x * (mAnchorMax.x - mAnchorMin.x) + mSizeDelta.x,
                parentSize.y * (mAnchorMax.y - mAnchorMin.y) + mSizeDelta.y};
    // The pivot is the local origin, so the lower-left corner lies at minus pivot times size: 200
    // by 100 with pivot (0.5, 0.5) starts at (-100, -50).
    return {-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect* parent) const {
    if (!parent) return {};
    // When the anchors span an area, the pivot picks the point between them. Anchors 0 to 1 with
    // pivot 0.25 give 0.25, which in a parent starting at x = -100 and 200 wide is -100 + 50 =
    // -50.
    Vector2 a{mAnchorMin.x + (mAnchorMax.x - mAnchorMin.x) * mPivot.x,
              mAnchorMin.y + (mAnchorMax.y - mAnchorMin.y) * mPivot.y};
    return {parent->x + parent->width * a.x, parent->y + parent->height * a.y};
}

void RectTransform::AdoptExternalMove() {
    // The all-ones version means that nothing has been written yet. The transform's position then
    // does not come from this layout, so it is not read back and the next write replaces it.
    if (mDriven || !gameObject() || mWrittenVersion == ~uint64_t{0}) return;
    const Transform& t = gameObject()->transform();
    if (t.version() == mWrittenVersion) return;
    Vector3 lp = t.localPosition();
    // Subtracts the anchor point of the last write rather than the current one, because the parent
    // may have been resized since. With a reference of -50, a transform moved to x = -30 gives an
    // anchored x of 20.
    mAnchoredPosition = Vector2{lp.x, lp.y} - mWrittenAnchorRef;
    mWrittenVersion = t.version();
}

void RectTransform::WriteLocalPosition(const Rect* parent) {
    if (mDriven || !gameObject()) return;
    Transform& t = gameObject()->transform();
    Vector2 ref = AnchorReference(parent);
    Vector3 lp = t.localPosition();
    Vector3 want{ref.x + mAnchoredPosition.x, ref.y + mAnchoredPosition.y, lp.z};
    // Skips the write when x and y already fit, so an unchanged layout leaves the transform
    // untouched. The z set by others is kept in both cases.
    if (!(want.x == lp.x && want.y == lp.y)) t.SetLocalPosition(want);
    mWrittenAnchorRef = ref;
    // Read after the write, or the layout's own change would look like an outside move next time.
    mWrittenVersion = t.version();
}

void RectTransform::Awake() {
    SyncTree(false);
}

void RectTransform::SyncNode() {
    AdoptExternalMove();
    RectTransform* p = parentRect();
    const Rect parent = p ? p->rect() : Rect{};
    WriteLocalPosition(p ? &parent : nullptr);
}

void RectTransform::OnEnable() {
    // The frame's pass skips hidden objects: catch up on what changed around this one meanwhile.
    SyncNode();
    MarkParentLayout();
}

void RectTransform::OnDisable() {
    MarkParentLayout();
}

void RectTransform::MarkParentLayout() const {
    // A child shown or hidden changes the row its parent lays out.
    GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    if (!parent) return;
    // SetDirty ignores a group that is not active and enabled; such a group asks for its rebuild
    // in its own OnEnable.
    if (auto* group = parent->GetComponent<LayoutGroup>()) group->SetDirty();
}

void RectTransform::Changed() {
    if (auto* ui = UISystem::Find()) ui->NoteChange();
    // Passing false takes hidden children along too, so they follow a change of this rectangle at
    // once.
    if (gameObject()) SyncTree(false);
}

void RectTransform::SyncTree(bool activeOnly) {
    RectTransform* p = parentRect();
    if (!p) return SyncTree(nullptr, activeOnly);
    const Rect parent = p->rect();
    SyncTree(&parent, activeOnly);
}

// Each rectangle is worked out once and handed down, so that a pass costs one visit per object rather
// than a walk to the root for each.
void RectTransform::SyncTree(const Rect* parent, bool activeOnly) {
    // Must come before the write, which would otherwise put the old position back over an outside
    // move.
    AdoptExternalMove();
    WriteLocalPosition(parent);
    GameObject* go = gameObject();
    // Children find this rectangle as their parent's unless it is on its way out.
    const bool mine = Find(go) == this;
    // Uses the parent size handed down, so no lookup towards the root is needed; a driven
    // rectangle ignores it.
    const Rect own = RectIn(parent ? parent->size() : Vector2{});
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (activeOnly && !child->activeInHierarchy()) continue;
        // A child without a rectangle ends the descent, and rectangles below it are not reached
        // from here. When this rectangle is not the one children find, each child looks up its
        // parent's rectangle for itself.
        if (auto* r = Find(child)) mine ? r->SyncTree(&own, activeOnly) : r->SyncTree(activeOnly);
    }
}

void RectTransform::SetDrivenByCanvas(bool driven, Vector2 size) {
    bool changed = driven != mDriven || !(size.x == mDrivenSize.x && size.y == mDrivenSize.y);
    mDriven = driven;
    mDrivenSize = size;
    // While driven, the position was neither adopted nor written. Forgetting the version before
    // Changed runs keeps the sync from taking the place the canvas gave the object for an anchored
    // position.
    if (!driven) mWrittenVersion = ~uint64_t{0};
    if (changed) Changed();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Transform& t = gameObject()->transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0.0f}), t.TransformPoint({r.xMin(), r.yMax(), 0.0f}),
            t.TransformPoint({r.xMax(), r.yMax(), 0.0f}), t.TransformPoint({r.xMax(), r.yMin(), 0.0f})};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, const Camera* camera, Vector2& local) const {
    Vector3 world = ScreenToWorld(screen, camera);
    Vector3 l = gameObject()->transform().InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen, const Camera* camera) const {
    Vector2 local;
    if (!ScreenPointToLocalPoint(screen, camera, local)) return false;
    Rect r = rect();
    // Inclusive on all edges so that a point on the border of a full-screen rectangle counts.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector3 RectTransform::ScreenToWorld(Vector2 screen, const Camera* camera) {
    // Without a camera one pixel is one world unit, shifted by the overlay origin: pixel (100, 50)
    // becomes (65636, 65586). On both paths z is set to 0, so the point lies on that plane
    // whatever depth the camera returns.
    if (!camera) return {screen.x + UI_OVERLAY_ORIGIN.x, screen.y + UI_OVERLAY_ORIGIN.y, 0.0f};
    Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {w.x, w.y, 0.0f};
}

Vector2 RectTransform::WorldToScreen(Vector3 world, const Camera* camera) {
    // Undoes the shift made in ScreenToWorld, so (65636, 65586) is pixel (100, 50) again; the
    // depth of the point plays no part.
    if (!camera) return {world.x - UI_OVERLAY_ORIGIN.x, world.y - UI_OVERLAY_ORIGIN.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

} // namespace Engine
