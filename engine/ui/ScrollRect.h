// A scroll view: the content rectangle moves inside the viewport by drag, wheel or code. After a drag
// the content keeps its velocity and slows by the deceleration rate (velocity *= rate ^ seconds); elastic
// views spring back past the edges. Drag and wheel notifications also reach other components on the
// object (a snapping scroller beside it).
#pragma once
#include "engine/base/Event.h"
#include "engine/base/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    /// Seconds the content takes to spring back when pulled past an edge.
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    /// Share of the velocity kept after one second.
    float m_DecelerationRate = 0.135f;
    /// Content units per wheel step.
    float m_ScrollSensitivity = 1.0f;
    /// Raised with the normalised position when the content moves.
    Event<Vector2> onValueChanged;

    void SetContent(RectTransform* content) { mContent = content; }
    RectTransform* content() const { return mContent.get(); }
    /// The visible area; the scroll view's own rectangle when none is set.
    void SetViewport(RectTransform* viewport) { mViewport = viewport; }
    RectTransform* viewRect() const;

    /// Content units per second.
    Vector2 velocity() const { return mVelocity; }
    void SetVelocity(Vector2 v) { mVelocity = v; }
    void StopMovement() { mVelocity = {}; }
    bool dragging() const { return mDragging; }

    /// 0 shows the left (bottom) end of the content, 1 the right (top) end.
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    /// Moves the content; a change also stops the velocity on that axis.
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
    };
    void UpdateBounds();
    Bounds ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedOn(int axis) const;
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> mContent;
    Ref<RectTransform> mViewport;
    Vector2 mVelocity;
    bool mDragging = false;
    bool mScrolling = false;
    Vector2 mPointerStartLocal;
    Vector2 mContentStartPosition;
    Bounds mViewBounds;
    Bounds mContentBounds;
    Vector2 mPrevPosition;
    bool mHasPrev = false;
};

} // namespace Engine
