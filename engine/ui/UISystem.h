// Per-runtime state of the user-interface toolkit: the screen size the canvases fill, the enabled
// canvases and selectables, layout groups waiting for a rebuild, and the per-frame layout and draw passes.
#pragma once
#include "engine/app/System.h"
#include "engine/base/Vector2.h"
#include "engine/ui/UIMesh.h"
#include <vector>

namespace Engine {

class Canvas;
class Selectable;
class LayoutGroup;

class UISystem : public System {
public:
    /// The system of the current runtime, created on first use.
    static UISystem& Get();
    /// The system of the current runtime if it exists (for unregistering during teardown).
    static UISystem* Find();

    /// Screen size in pixels the canvases fill: the override when set, else the screen's.
    Vector2 screenSize() const;
    /// Fixes the screen size (headless runs, tests); zero or negative sizes clear the override.
    void SetScreenSize(Vector2 size);

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    /// Canvases that draw on their own (roots and nested canvases that override sorting), bottom first:
    /// by sorting order, then by the order they were enabled.
    std::vector<Canvas*> SortedCanvases() const;

    void RegisterSelectable(Selectable* s);
    void UnregisterSelectable(Selectable* s);
    /// Enabled selectables in the order they were enabled.
    const std::vector<Selectable*>& selectables() const { return mSelectables; }

    /// Queues a layout group for the next layout pass.
    void MarkLayoutForRebuild(LayoutGroup* group);
    void CancelLayoutRebuild(LayoutGroup* group);

    /// Places root canvases, rebuilds queued layouts and writes every rectangle into its transform.
    /// Runs at the start of the frame and before drawing; call it after changing layout by hand.
    void UpdateLayout();
    /// Geometry of every visible graphic in screen pixels, canvases bottom first.
    void BuildDrawList(UIDrawList& out);

    void BeginFrame() override;
    void Render() override;
    /// After the world is drawn.
    int order() const override { return 100; }

private:
    struct CanvasEntry {
        Canvas* canvas;
        uint64_t sequence;
    };
    std::vector<CanvasEntry> mCanvases;
    std::vector<Selectable*> mSelectables;
    std::vector<LayoutGroup*> mDirtyLayouts;
    uint64_t mSequence = 0;
    Vector2 mScreenOverride;
    UIDrawList mFrameDrawList;
};

} // namespace Engine
