// Root of a user-interface tree. A root canvas fills the screen (sized by its CanvasScaler) and is drawn
// on top of the world: an overlay canvas by the user-interface system's own camera, a screen-space-camera
// canvas by the camera it is given, placed to fill that camera's view. Canvases are drawn and hit-tested
// in sorting order; graphics belong to the nearest canvas that draws on its own.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <vector>

namespace Engine {

class Graphic;
class RectTransform;
class Renderer;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    /// Camera of a screen-space-camera canvas (not owned); while it is gone the canvas acts as an overlay.
    Ref<Camera> m_WorldCamera;
    /// Higher orders draw later (on top) and are hit first.
    int m_SortingOrder = 0;
    /// A nested canvas with this set draws and sorts on its own; otherwise it is part of its parent's.
    bool m_OverrideSorting = false;
    /// Scale used when there is no CanvasScaler.
    float m_ScaleFactor = 1.0f;

    bool isRootCanvas() const;
    /// The nearest canvas on an ancestor, or null for a root.
    Canvas* parentCanvas() const;
    /// True for roots and for nested canvases that override sorting.
    bool drawsOnItsOwn() const;
    /// The sorting order in effect (a nested canvas without override takes its parent's).
    int sortingOrder() const;
    /// Pixels per canvas unit: from the scaler when there is one.
    float scaleFactor() const;
    /// Pixel size the canvas fills: the camera's viewport, or the screen for an overlay canvas.
    Vector2 pixelSize() const;
    /// The camera that events and drawing go through; null for an overlay canvas.
    const Camera* eventCamera() const;
    RectTransform* rectTransform() const;
    Canvas* AsCanvas() override { return this; }

    /// Sizes and places a root canvas over the screen (nothing for a nested one).
    void UpdatePlacement();
    /// The same for a canvas the caller knows to be a root: the user-interface system's pass, which
    /// finds that once for all its steps.
    void PlaceRoot();
    /// Graphics drawn by this canvas in drawing order (depth first), without those of nested
    /// canvases that draw on their own.
    void CollectGraphics(std::vector<Graphic*>& out) const;
    /// Graphics and labels in drawing order.
    void CollectRenderers(std::vector<Renderer*>& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The answers for a canvas known to be a root: finding the parent canvas walks up the tree and
    // searches each ancestor's components, so placement asks it once.
    float RootScaleFactor(Vector2 pixelSize) const;
    Vector2 RootPixelSize(const Camera* camera) const;
    const Camera* RootEventCamera() const;
};

} // namespace Engine
