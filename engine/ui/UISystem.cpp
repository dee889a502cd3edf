/*
 * Lays out the canvases of a runtime and prepares their labels for drawing. Objects register here,
 * and changes raise a version counter; comparing it and the recorded inputs with the last pass
 * decides between a full UpdateLayout, merely following moves, or neither. The full pass places
 * roots, rebuilds queued layout groups, syncs transforms and leaves batches of renderers in
 * drawing order, which the label steps then walk. BeginFrame and Render both make that check.
 * Render also lends labels their canvas groups' alpha, and a small second system takes it back
 * once they are drawn.
 */
#include "engine/ui/UISystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
/// Runs after the render system's pass to undo the temporary label tint.
class UILabelColourRestore : public System {
public:
    // UISystem tints the labels at 90, and the render system draws between the two.
    int order() const override { return 110; }
    void Render() override {
        // Find rather than Get, so that this pass never creates a UISystem.
        if (auto* ui = UISystem::Find()) ui->RestoreLabelColours();
    }
};

/// Overlay cameras draw after every world camera.
constexpr float OVERLAY_CAMERA_DEPTH = 1.0e6f;

bool Drawing() {
    // Without a render system this counts as drawing, so labels are still laid out.
    const RenderSystem* render = RenderSystem::Find();
    return !render || !render->drawsNothing();
}

// A label in a canvas fills its rectangle. Laying it out before drawing gives it bounds, so cameras
// other than its canvas's skip it instead of drawing it once to find out.
void FitLabel(Label* label, const Camera* cam) {
    // A label without a rectangle keeps its own size and pivot but is laid out all the same.
    if (auto* rt = RectTransform::Find(label->gameObject())) {
        label->SetSize(rt->size());
        label->SetPivot(rt->pivot());
    }
    Vector3 s = label->transform().lossyScale();
    // The scale is the geometric mean of both axes, so 2 by 8 counts as 4, and mirroring does not
    // matter. No camera means an overlay canvas, drawn at one pixel per unit.
    const float ppu =
        Label::RasterPixelsPerUnit(cam ? cam->pixelsPerUnit() : 1.0f, std::sqrt(std::fabs(s.x * s.y)));
    if (ppu > 0.0f) label->Layout(ppu);
}
} // namespace

// Needs a current runtime; Find is the one to use where there may be none.
UISystem& UISystem::Get() {
    return Runtime::current()->GetSystem<UISystem>();
}

Vector2 UISystem::screenSize() const {
    if (mScreenOverride.x > 0.0f && mScreenOverride.y > 0.0f) return mScreenOverride;
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UISystem::SetScreenSize(Vector2 size) {
    // Both sides must be positive: 800 by 0 clears the override.
    mScreenOverride = size.x > 0.0f && size.y > 0.0f ? size : Vector2{};
    NoteChange();
    UpdateLayout();
}

void UISystem::RegisterCanvas(Canvas* canvas) {
    // A second registration keeps the first sequence number. Leaving and registering again gives a
    // higher one, which puts the canvas above others of equal sorting order.
    for (auto& e : mCanvases)
        if (e.canvas == canvas) return;
    mCanvases.push_back({canvas, ++mSequence});
    NoteChange();
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    std::erase_if(mCanvases, [canvas](const CanvasEntry& e) { return e.canvas == canvas; });
    NoteChange();
}

// Finds the roles afresh, as they may have changed since the last pass. UpdateLayout has already
// done so and calls SortByRoles directly.
const std::vector<Canvas*>& UISystem::SortedCanvases() {
    RefreshCanvasRoles();
    return SortByRoles();
}

void UISystem::RefreshCanvasRoles() {
    for (CanvasEntry& e : mCanvases) {
        e.active = e.canvas->isActiveAndEnabled();
        e.root = e.active && e.canvas->parentCanvas() == nullptr;
        // A nested canvas that does not override sorting gets no batch of its own.
        e.drawsOnItsOwn = e.active && (e.root || e.canvas->m_OverrideSorting);
    }
}

const std::vector<Canvas*>& UISystem::SortByRoles() {
    mSortScratch.clear();
    for (auto& e : mCanvases)
        if (e.drawsOnItsOwn) mSortScratch.push_back(e);
    // A canvas that draws on its own sorts by its own order. The sequence breaks ties, so a plain sort
    // is stable here and needs no scratch buffer.
    std::sort(mSortScratch.begin(), mSortScratch.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        // Orders 0, 5, 0 with sequences 1, 2, 3 come out as sequences 1, 3, 2.
        int sa = a.canvas->m_SortingOrder, sb = b.canvas->m_SortingOrder;
        return sa != sb ? sa < sb : a.sequence < b.sequence;
    });
    mSorted.clear();
    for (auto& e : mSortScratch)
        mSorted.push_back(e.canvas);
    return mSorted;
}

Canvas* UISystem::CanvasOn(const GameObject* go) const {
    for (auto& e : mCanvases)
        if (e.canvas->gameObject() == go) return e.canvas;
    return nullptr;
}

// Not counted as a layout change: Render looks up the group alpha of each label anew.
void UISystem::RegisterGroup(CanvasGroup* g) {
    if (std::find(mGroups.begin(), mGroups.end(), g) == mGroups.end()) mGroups.push_back(g);
}

void UISystem::UnregisterGroup(CanvasGroup* g) {
    std::erase(mGroups, g);
}

void UISystem::RegisterSelectable(Selectable* s) {
    if (std::find(mSelectables.begin(), mSelectables.end(), s) == mSelectables.end())
        mSelectables.push_back(s);
}

void UISystem::UnregisterSelectable(Selectable* s) {
    // Erasing keeps the order of the rest, which selectables() promises.
    std::erase(mSelectables, s);
}

void UISystem::MarkLayoutForRebuild(LayoutGroup* group) {
    if (std::find(mDirtyLayouts.begin(), mDirtyLayouts.end(), group) == mDirtyLayouts.end())
        mDirtyLayouts.push_back(group);
    NoteChange();
}

// The queue holds plain pointers, so a group must be taken out before it is destroyed.
void UISystem::CancelLayoutRebuild(LayoutGroup* group) {
    std::erase(mDirtyLayouts, group);
    NoteChange();
}

namespace {
// Counts the object itself: 1 for a top-level object, 0 for null.
int Depth(const GameObject* g) {
    int d = 0;
    for (; g; g = g->parent())
        ++d;
    return d;
}
} // namespace

// The order matters: roots give the layout groups their space, rebuilds settle the rectangles, and
// only then are transforms written and renderers collected.
void UISystem::UpdateLayout() {
    RefreshCanvasRoles();
    for (size_t i = 0; i < mCanvases.size(); ++i)
        if (mCanvases[i].root) mCanvases[i].canvas->PlaceRoot();
    // Parents first, so that a child group sees its final size; a rebuild may queue others.
    while (!mDirtyLayouts.empty()) {
        std::vector<LayoutGroup*> batch;
        // Swapping leaves an empty queue, so groups marked during a rebuild wait for the next
        // round. The loop ends when a round marks none; a Rebuild that marked a group every time
        // would keep it running.
        batch.swap(mDirtyLayouts);
        std::stable_sort(batch.begin(), batch.end(), [](LayoutGroup* a, LayoutGroup* b) {
            return Depth(a->gameObject()) < Depth(b->gameObject());
        });
        // A disabled group is dropped, not kept for later; it has to be marked again to be
        // rebuilt.
        for (LayoutGroup* g : batch)
            if (g->isActiveAndEnabled()) g->Rebuild();
    }
    bool overlay = false;
    for (size_t i = 0; i < mCanvases.size(); ++i) {
        if (!mCanvases[i].root) continue;
        Canvas* c = mCanvases[i].canvas;
        c->rectTransform()->SyncTree(true);
        // One root without an event camera is enough to need the overlay camera.
        overlay = overlay || c->eventCamera() == nullptr;
    }
    UpdateOverlayCamera(overlay);
    // Text layout only feeds drawing; hit tests need the graphics alone.
    const bool drawing = Drawing();
    std::vector<Renderer*>& renderers = mRendererScratch;
    const std::vector<Canvas*>& sorted = SortByRoles();
    if (mBatches.size() < sorted.size()) mBatches.resize(sorted.size());
    mBatchCount = sorted.size();
    for (size_t b = 0; b < sorted.size(); ++b) {
        Canvas* canvas = sorted[b];
        CanvasBatch& batch = mBatches[b];
        batch.canvas = canvas;
        batch.entries.clear();
        renderers.clear();
        canvas->CollectRenderers(renderers);
        // The canvas picks the layer and the place within the canvas picks the order: the third
        // renderer of a canvas with sorting order 2 gets UI_SORTING_LAYER + 2 and order 2.
        const int layer = UI_SORTING_LAYER + canvas->m_SortingOrder;
        const Camera* cam = canvas->eventCamera();
        int order = 0;
        for (Renderer* r : renderers) {
            r->m_SortingLayer = layer;
            r->m_SortingOrder = order++;
            Graphic* graphic = r->AsGraphic();
            // A renderer that is neither graphic nor label still takes a place, with both pointers
            // null.
            Label* label = graphic ? nullptr : r->AsLabel();
            batch.entries.push_back({Ref<Renderer>(r), graphic, label});
            if (label && drawing) FitLabel(label, cam);
        }
    }
    // Recorded last, when rebuilds and placement have made their own changes; taken earlier, those
    // would look new to the next Compare and cause another full pass.
    mInputs.Begin(screenSize(), mVersion);
    for (const CanvasEntry& e : mCanvases)
        mInputs.AddCanvas(*e.canvas, e.root);
    if (GameObject* cam = mOverlayCameraObject.get()) mInputs.AddOverlayCamera(*cam);
}

void UISystem::UpdateLayoutIfChanged() {
    switch (mInputs.Compare(screenSize(), mVersion)) {
    case LayoutInputs::Change::Other:
        return UpdateLayout();
    case LayoutInputs::Change::Moves:
        // Animated elements: the draw order, rectangles and placements stay as the last pass left them.
        mInputs.FollowMoves();
        break;
    case LayoutInputs::Change::None:
        break;
    }
    if (!Drawing()) return;
    for (const CanvasBatch& batch : drawOrder()) {
        const Canvas* canvas = batch.canvas.get();
        // Batches date from the last full pass, and their canvas may have been destroyed since.
        if (!canvas) continue;
        const Camera* cam = canvas->eventCamera();
        // The label is a plain pointer, so the renderer reference has to confirm that the object
        // still exists before it is used.
        for (const CanvasBatch::Entry& e : batch.entries)
            if (e.label && e.renderer) FitLabel(e.label, cam);
    }
}

Camera* UISystem::overlayCamera() const {
    GameObject* go = mOverlayCameraObject.get();
    return go ? go->GetComponent<Camera>() : nullptr;
}

void UISystem::UpdateOverlayCamera(bool needed) {
    // The camera is made when first needed and afterwards only switched on and off.
    if (!needed && !mOverlayCameraObject) return;
    if (!mOverlayCameraObject) {
        GameObject* go = GameObject::Create("UI Overlay Camera");
        GameObject::DontDestroyOnLoad(go);
        auto* cam = go->AddComponent<Camera>();
        cam->m_ClearFlags = Camera::ClearFlags::Nothing;
        cam->m_Depth = OVERLAY_CAMERA_DEPTH;
        mOverlayCameraObject = go;
    }
    Camera* cam = overlayCamera();
    if (!cam) return;
    cam->SetEnabled(needed);
    // One world unit per screen pixel over the overlay space.
    Vector2 screen = screenSize();
    // Half the visible height: a screen 1080 pixels high gives 540.
    cam->m_OrthographicSize = screen.y * 0.5f;
    Transform& t = cam->gameObject()->transform();
    // Centres the view so that UI_OVERLAY_ORIGIN falls on the lower left corner of the screen; at
    // 1920 by 1080 the camera stands 960 right of it and 540 above.
    Vector3 pos{UI_OVERLAY_ORIGIN.x + screen.x * 0.5f, UI_OVERLAY_ORIGIN.y + screen.y * 0.5f, -10.0f};
    if (!(t.localPosition() == pos)) t.SetLocalPosition(pos);
}

// Does no layout of its own: positions come from the transforms as they stand, so changed
// rectangles need UpdateLayout first.
void UISystem::BuildDrawList(UIDrawList& out) {
    out.Clear();
    std::vector<Graphic*> graphics;
    UIMesh local;
    for (Canvas* canvas : SortedCanvases()) {
        graphics.clear();
        canvas->CollectGraphics(graphics);
        const Camera* cam = canvas->eventCamera();
        for (Graphic* g : graphics) {
            Color color = g->EffectiveColor();
            if (color.a <= 0.0f) continue;
            local.Clear();
            g->PopulateMesh(local, color);
            if (local.indices.empty()) continue;
            UIDrawCommand cmd;
            cmd.graphic = g;
            cmd.firstIndex = static_cast<int>(out.mesh.indices.size());
            cmd.indexCount = static_cast<int>(local.indices.size());
            cmd.texture = g->texture();
            const Transform& t = g->gameObject()->transform();
            // Each graphic numbers its vertices from 0. After a first graphic with 4 vertices, the
            // triangle 0, 1, 2 of the next becomes 4, 5, 6 in the shared mesh.
            int base = static_cast<int>(out.mesh.vertices.size());
            for (const UIVertex& v : local.vertices) {
                Vector3 world = t.TransformPoint({v.position.x, v.position.y, 0.0f});
                out.mesh.vertices.push_back({RectTransform::WorldToScreen(world, cam), v.uv, v.color});
            }
            for (int idx : local.indices)
                out.mesh.indices.push_back(base + idx);
            out.commands.push_back(std::move(cmd));
        }
    }
}

void UISystem::BeginFrame() {
    // Asking for the system creates it, so the restoring pass exists before Render first tints a
    // label.
    Runtime::current()->GetSystem<UILabelColourRestore>();
    UpdateLayoutIfChanged();
}

void UISystem::Render() {
    // Nothing will be drawn: the next frame's pass lays out whatever this one changed.
    if (!Drawing()) return;
    // Catches what has changed since BeginFrame, so it shows in this same frame.
    UpdateLayoutIfChanged();
    // Labels are drawn by the render system; their canvas groups' alpha is lent to them for that pass.
    RestoreLabelColours();
    // Tints must be undone by now: otherwise the lent colour would be saved as the label's own,
    // and a group alpha of 0.5 would give 0.25 the next time.
    for (const CanvasBatch& batch : drawOrder())
        for (const CanvasBatch::Entry& e : batch.entries) {
            if (!e.label || !e.renderer) continue;
            float alpha = CanvasGroup::EffectOn(e.label->gameObject()).alpha;
            if (alpha >= 1.0f) continue;
            Color own = e.label->color();
            // Saved before the colour is replaced. A label of alpha 0.8 in a group at 0.5 is drawn
            // at 0.4 and later gets its 0.8 back.
            mTintedLabels.push_back({Ref<Label>(e.label), own});
            e.label->SetColor(own.WithAlpha(own.a * alpha));
        }
}

void UISystem::RestoreLabelColours() {
    // Labels destroyed since the tint read as null and are passed over. The list is emptied
    // afterwards, so a second call in a row does nothing.
    for (auto& t : mTintedLabels)
        if (Label* l = t.label.get()) l->SetColor(t.own);
    mTintedLabels.clear();
}

} // namespace Engine
