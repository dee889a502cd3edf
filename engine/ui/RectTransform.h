// Rectangle layout of a user-interface object: anchors in the parent's rectangle, a pivot, an anchored
// position and a size delta. It drives the object's Transform local position so that world positions,
// scale and rotation of the ordinary transform apply to the rectangle too.
#pragma once
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <array>

namespace Engine {

class Camera;

/// World position of screen pixel (0, 0) for overlay canvases: their world is screen pixels moved far
/// from the game's world, so that world cameras never see them.
inline constexpr Vector2 UI_OVERLAY_ORIGIN{65536.0f, 65536.0f};

class RectTransform final : public Component {
public:
    /// The rectangle of the object, added on first use when it has none.
    static RectTransform* Of(GameObject* go);
    /// The rectangle of the object, or null; a cheap exact-type search (layout passes call it a lot).
    static RectTransform* Find(const GameObject* go);

    Vector2 anchorMin() const { return mAnchorMin; }
    Vector2 anchorMax() const { return mAnchorMax; }
    Vector2 pivot() const { return mPivot; }
    /// Position of the pivot relative to the anchor reference point, in parent units.
    Vector2 anchoredPosition() const;
    /// Size beyond the span of the anchors (equals the size when both anchors coincide).
    Vector2 sizeDelta() const { return mSizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    /// Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Corner offsets from the anchor corners: lower-left and upper-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsets(Vector2 min, Vector2 max);
    /// Anchors, pivot, position and size in one call.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);
    /// Fills the parent: anchors (0,0)-(1,1), zero offsets.
    void Stretch();

    /// The rectangle in local coordinates (origin at the pivot).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    /// World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Converts a screen point into local coordinates through the camera (null: screen = world);
    /// false when the point cannot be projected.
    bool ScreenPointToLocalPoint(Vector2 screen, const Camera* camera, Vector2& local) const;
    /// True when the screen point lies inside the rectangle.
    bool ContainsScreenPoint(Vector2 screen, const Camera* camera) const;
    /// The rectangle of the parent object, or null.
    RectTransform* parentRect() const;

    /// Screen point → world point on the canvas plane through a camera (null: the overlay space).
    static Vector3 ScreenToWorld(Vector2 screen, const Camera* camera);
    static Vector2 WorldToScreen(Vector3 world, const Camera* camera);

    /// Writes the layout into the transform (reading back a local position set from outside first),
    /// then does the same for the subtree, or for its objects active in the hierarchy only. The
    /// user-interface system calls it every frame for those; a hidden object catches up when shown.
    void SyncTree(bool activeOnly = false);
    /// SyncTree for this object alone: what the pass does for a rectangle whose transform alone moved
    /// (its children keep their local places).
    void SyncNode();
    void Awake() override;
    /// Showing or hiding the object marks the layout group of its parent for a rebuild.
    void OnEnable() override;
    void OnDisable() override;
    /// Size and placement forced by a root canvas; cleared when the canvas goes away.
    void SetDrivenByCanvas(bool driven, Vector2 size = {});
    RectTransform* AsRectTransform() override { return this; }

private:
    /// The rectangle for a parent of the given size; the anchor point in the parent's rectangle (null:
    /// no parent).
    Rect RectIn(Vector2 parentSize) const;
    Vector2 AnchorReference(const Rect* parent) const;
    void SyncTree(const Rect* parent, bool activeOnly);
    void AdoptExternalMove();
    void WriteLocalPosition(const Rect* parent);
    void Changed();
    void MarkParentLayout() const;

    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mPivot{0.5f, 0.5f};
    Vector2 mAnchoredPosition;
    Vector2 mSizeDelta{100.0f, 100.0f};
    bool mDriven = false;
    Vector2 mDrivenSize;
    // Transform version after our own last write and the anchor point used then, to notice moves made
    // directly on the transform (animations of position) and take them as a new anchored position.
    uint64_t mWrittenVersion = ~uint64_t{0};
    Vector2 mWrittenAnchorRef;
    // The parent's rectangle, looked up again when the parent object changes.
    mutable const GameObject* mCachedParent = nullptr;
    mutable Ref<RectTransform> mCachedParentRect;
};

} // namespace Engine
