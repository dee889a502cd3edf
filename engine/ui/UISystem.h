// Per-runtime state of the user-interface toolkit: the screen size the canvases fill, the enabled
// canvases and selectables, layout groups waiting for a rebuild, and the per-frame layout and draw passes.
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/core/Runtime.h"
#include "engine/core/System.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/UIMesh.h"
#include <span>
#include <vector>

namespace Engine {

class Camera;
class Canvas;
class Graphic;
class CanvasGroup;
class Renderer;
class GameObject;
class Label;
class Selectable;
class LayoutGroup;

class UISystem : public System {
public:
    /// The system of the current runtime, created on first use.
    static UISystem& Get();
    /// The system of the current runtime if it exists (for unregistering during teardown). Inline: hit
    /// tests ask for it per graphic.
    static UISystem* Find() {
        Runtime* rt = Runtime::current();
        return rt ? rt->FindSystem<UISystem>() : nullptr;
    }

    /// Screen size in pixels the canvases fill: the override when set, else the screen's.
    Vector2 screenSize() const;
    /// Fixes the screen size (headless runs, tests); zero or negative sizes clear the override.
    void SetScreenSize(Vector2 size);

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    /// Canvases that draw on their own (roots and nested canvases that override sorting), bottom first:
    /// by sorting order, then by the order they were enabled. The list is rebuilt by the next call.
    const std::vector<Canvas*>& SortedCanvases();

    /// The enabled canvas on this object, or null (cheaper than a component search).
    Canvas* CanvasOn(const GameObject* go) const;

    void RegisterGroup(CanvasGroup* g);
    void UnregisterGroup(CanvasGroup* g);
    /// Enabled canvas groups on active objects.
    const std::vector<CanvasGroup*>& groups() const { return mGroups; }

    void RegisterSelectable(Selectable* s);
    void UnregisterSelectable(Selectable* s);
    /// Enabled selectables in the order they were enabled.
    const std::vector<Selectable*>& selectables() const { return mSelectables; }

    /// Queues a layout group for the next layout pass.
    void MarkLayoutForRebuild(LayoutGroup* group);
    void CancelLayoutRebuild(LayoutGroup* group);

    /// Places root canvases, rebuilds queued layouts, writes every rectangle into its transform and
    /// gives graphics and labels their canvas's sorting keys (labels also their rectangle's box).
    /// Runs at the start of the frame and before drawing when anything it reads has changed since
    /// the last pass; call it after changing layout by hand.
    void UpdateLayout();
    /// Counts a change that the next frame's pass must see (rectangles, layouts, canvases, screen).
    void NoteChange() { ++mVersion; }
    /// One canvas that draws on its own, with its graphics and labels in drawing order, as of the last
    /// layout pass. Entries may have been destroyed since: read them through the references.
    struct CanvasBatch {
        struct Entry {
            Ref<Renderer> renderer;
            Graphic* graphic = nullptr; ///< valid while `renderer` reads non-null
            Label* label = nullptr;
        };
        Ref<Canvas> canvas;
        std::vector<Entry> entries;
    };
    /// Bottom canvas first.
    std::span<const CanvasBatch> drawOrder() const { return {mBatches.data(), mBatchCount}; }

    /// The camera that draws overlay canvases (made with the first one; lives in the persistent scene).
    Camera* overlayCamera() const;
    /// Geometry of every visible graphic in screen pixels, canvases bottom first (what the cameras draw,
    /// in a form that tests and tools can read; labels are not included).
    void BuildDrawList(UIDrawList& out);

    void BeginFrame() override;
    /// Lays out and applies canvas-group alpha to labels for the render system's pass.
    void Render() override;
    /// Gives labels back their own colour after the render system has drawn them.
    void RestoreLabelColours();
    /// Just before the render system (which draws and presents in its Render).
    int order() const override { return 90; }

private:
    /// The frame's pass, left out while nothing it reads has changed; labels are still fitted to their
    /// rectangles for drawing, as their texts may have changed.
    void UpdateLayoutIfChanged();
    struct CanvasEntry {
        Canvas* canvas;
        uint64_t sequence;
        // Found once per pass by RefreshCanvasRoles: finding a canvas's parent canvas walks up the tree.
        bool active = false;
        bool root = false;
        bool drawsOnItsOwn = false;
    };
    void RefreshCanvasRoles();
    /// SortedCanvases from the roles found last.
    const std::vector<Canvas*>& SortByRoles();
    std::vector<CanvasEntry> mCanvases;
    std::vector<Selectable*> mSelectables;
    std::vector<CanvasGroup*> mGroups;
    std::vector<LayoutGroup*> mDirtyLayouts;
    uint64_t mSequence = 0;
    void UpdateOverlayCamera(bool needed);
    Ref<GameObject> mOverlayCameraObject;
    struct TintedLabel {
        Ref<Label> label;
        Color own;
    };
    std::vector<TintedLabel> mTintedLabels;
    // Reused every frame so that the passes do not allocate.
    std::vector<CanvasEntry> mSortScratch;
    std::vector<Canvas*> mSorted;
    std::vector<Renderer*> mRendererScratch;
    // Batches are kept (with their lists' storage) across frames; the first mBatchCount are current.
    std::vector<CanvasBatch> mBatches;
    size_t mBatchCount = 0;
    Vector2 mScreenOverride;
    uint64_t mVersion = 0;
    LayoutInputs mInputs;
};

} // namespace Engine
