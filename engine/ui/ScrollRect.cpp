/*
 * Scrolls by rewriting the content's anchored position, comparing view and content as boxes in the
 * viewport's local space. UpdateBounds caches the boxes, CalculateOffset reads them to find the
 * correction that closes a gap at an edge, and SetContentAnchoredPosition applies a move and
 * refreshes them. The cache must be refreshed before an offset is asked for. Drag and wheel events
 * move the content at once, while LateUpdate springs and coasts, measures velocity during a drag
 * and reports movement since the previous frame.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Returns a reference so that one axis can be assigned; the const overload returns a copy and so
// also takes temporaries such as size().
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

/// Critically damped spring towards the target (the elastic pull back into the view).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x): with smoothTime 0.1 and dt 0.02, omega is 20, x is 0.4 and decay is
    // about 0.67.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Do not overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        // This comes to zero, so the spring rests on the target. It needs dt above zero, which
        // LateUpdate checks first.
        velocity = (result - target) / dt;
    }
    return result;
}

const Camera* CameraOf(const Component* c) {
    Canvas* canvas = c->GetComponentInParent<Canvas>();
    return canvas ? canvas->eventCamera() : nullptr;
}

} // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = mViewport.get()) return v;
    return RectTransform::Of(gameObject());
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = mContent.get();
    if (!content) return {};
    const Transform& view = viewRect()->gameObject()->transform();
    // The box starts inside out so that the first corner replaces both ends.
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vector3& w : content->GetWorldCorners()) {
        Vector3 l = view.InverseTransformPoint(w);
        b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
        b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    Rect vr = viewRect()->rect();
    mViewBounds = {vr.min(), vr.max()};
    mContentBounds = ContentBounds();
    RectTransform* content = mContent.get();
    if (!content) return;
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // A view of 0 to 100 and content of 0 to 40 with pivot 0 give an excess of 60 and a centre
        // of 20 + 30 = 50. The box becomes 0 to 100, so no gap is seen and the content stays put.
        float excess = At(mViewBounds.size(), axis) - At(mContentBounds.size(), axis);
        if (excess <= 0.0f) continue;
        float centre = At(mContentBounds.center(), axis) - excess * (At(pivot, axis) - 0.5f);
        float half = At(mViewBounds.size(), axis) * 0.5f;
        At(mContentBounds.min, axis) = centre - half;
        At(mContentBounds.max, axis) = centre + half;
    }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_MovementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? m_Horizontal : m_Vertical)) continue;
        // Edges are tested where they would stand after moving by delta. With a view of 0 to 100
        // and content of 0 to 300, a delta of 20 opens a gap at the low end and yields -20. The
        // tolerance keeps rounding noise from counting as a gap.
        float mn = At(mContentBounds.min, axis) + At(delta, axis);
        float mx = At(mContentBounds.max, axis) + At(delta, axis);
        float vmin = At(mViewBounds.min, axis), vmax = At(mViewBounds.max, axis);
        if (mn > vmin + 0.001f)
            At(offset, axis) = vmin - mn;
        else if (mx < vmax - 0.001f)
            At(offset, axis) = vmax - mx;
    }
    return offset;
}

// Turns an overshoot into a smaller one that grows ever more slowly and stays below viewSize: 100
// in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* content = mContent.get();
    if (!content) return;
    Vector2 cur = content->anchoredPosition();
    if (!m_Horizontal) p.x = cur.x;
    if (!m_Vertical) p.y = cur.y;
    if (p.x != cur.x || p.y != cur.y) {
        content->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

float ScrollRect::NormalizedOn(int axis) const {
    const_cast<ScrollRect*>(this)->UpdateBounds();
    float contentSize = At(mContentBounds.size(), axis), viewSize = At(mViewBounds.size(), axis);
    float contentMin = At(mContentBounds.min, axis), viewMin = At(mViewBounds.min, axis);
    // Content that fits leaves no range to divide by, so the answer is one of the ends. Otherwise
    // a view of 0 to 100 over content of -50 to 250 gives 50 / 200 = 0.25.
    if (contentSize <= viewSize + 0.0001f) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOn(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOn(1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = mContent.get();
    if (!content) return;
    UpdateBounds();
    float hidden = At(mContentBounds.size(), axis) - At(mViewBounds.size(), axis);
    // Inverse of NormalizedOn: with 200 units hidden and the view starting at 0, a value of 0.25
    // puts the content's low edge at -50. The value is not clamped.
    float targetMin = At(mViewBounds.min, axis) - value * hidden;
    Vector2 pos = content->anchoredPosition();
    float newPos = At(pos, axis) + targetMin - At(mContentBounds.min, axis);
    if (std::fabs(At(pos, axis) - newPos) > 0.01f) {
        At(pos, axis) = newPos;
        content->SetAnchoredPosition(pos);
        At(mVelocity, axis) = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    mVelocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !mContent) return;
    UpdateBounds();
    // OnDrag measures from these two start points, not from the last event, so the rubber
    // resistance does not build up during a drag.
    viewRect()->ScreenPointToLocalPoint(e.position, CameraOf(this), mPointerStartLocal);
    mContentStartPosition = mContent->anchoredPosition();
    mDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!mDragging || e.button != PointerButton::Left || !isActiveAndEnabled() || !mContent) return;
    Vector2 local;
    if (!viewRect()->ScreenPointToLocalPoint(e.position, CameraOf(this), local)) return;
    UpdateBounds();
    Vector2 pos = mContentStartPosition + (local - mPointerStartLocal);
    Vector2 offset = CalculateOffset(pos - mContent->anchoredPosition());
    pos += offset;
    if (m_MovementType == MovementType::Elastic) {
        // The offset has set the content flush with the edge; this lets part of the pull show
        // again. Pulled 100 too far in a view of 100, it ends about 35.5 past the edge.
        if (offset.x != 0.0f) pos.x -= RubberDelta(offset.x, mViewBounds.size().x);
        if (offset.y != 0.0f) pos.y -= RubberDelta(offset.y, mViewBounds.size().y);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    mDragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !mContent) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    // Wheel up moves the content down (shows what is above); a single-axis view takes either axis.
    delta.y = -delta.y;
    if (m_Vertical && !m_Horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    // Softens the spring threefold in the next LateUpdate, which then clears the flag.
    if (e.IsScrolling()) mScrolling = true;
    Vector2 pos = mContent->anchoredPosition() + delta * m_ScrollSensitivity;
    if (m_MovementType == MovementType::Clamped) pos += CalculateOffset(pos - mContent->anchoredPosition());
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEnable() {
    RectTransform::Of(gameObject());
    // The next LateUpdate then just records a position, so moves made while disabled raise no
    // event and add no velocity.
    mHasPrev = false;
}

void ScrollRect::OnDisable() {
    mDragging = false;
    mScrolling = false;
    mVelocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = mContent.get();
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    UpdateBounds();
    if (dt > 0.0f) {
        Vector2 offset = CalculateOffset({});
        if (!mDragging && (offset != Vector2{} || mVelocity != Vector2{})) {
            Vector2 pos = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (m_MovementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                    float speed = At(mVelocity, axis);
                    float smooth = mScrolling ? m_Elasticity * 3.0f : m_Elasticity;
                    // The spring aims where the gap closes and starts from the current velocity,
                    // so a fling carries on past the edge before turning back.
                    At(pos, axis) =
                        SmoothDamp(At(pos, axis), At(pos, axis) + At(offset, axis), speed, smooth, dt);
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    At(mVelocity, axis) = speed;
                } else if (m_Inertia) {
                    // The power makes the slowdown independent of frame rate: at a rate of 0.135,
                    // a speed of 1000 falls to about 367 after half a second.
                    At(mVelocity, axis) *= std::pow(m_DecelerationRate, dt);
                    if (std::fabs(At(mVelocity, axis)) < 1.0f) At(mVelocity, axis) = 0.0f;
                    At(pos, axis) += At(mVelocity, axis) * dt;
                } else {
                    At(mVelocity, axis) = 0.0f;
                }
            }
            if (m_MovementType == MovementType::Clamped)
                pos += CalculateOffset(pos - content->anchoredPosition());
            SetContentAnchoredPosition(pos);
        }
        if (mDragging && m_Inertia && mHasPrev) {
            // Blending keeps one jerky frame before release from deciding the fling: at dt 0.02
            // the fresh speed weighs 20%.
            Vector2 fresh = (content->anchoredPosition() - mPrevPosition) / dt;
            mVelocity = Vector2::Lerp(mVelocity, fresh, dt * 10.0f);
        }
    }
    Vector2 now = content->anchoredPosition();
    if (mHasPrev && (now.x != mPrevPosition.x || now.y != mPrevPosition.y))
        onValueChanged.Invoke(normalizedPosition());
    mPrevPosition = now;
    mHasPrev = true;
    mScrolling = false;
}

} // namespace Engine
