/*
 * Holds a number within a range and ties it to pointer and navigation input and to the two
 * rectangles that show it. Presses and drags become a position from 0 to 1 along the track and
 * reach Set through SetNormalizedValue; navigation steps reach it through SetValue. Set is the one
 * place that stores the value: it clamps, stops if nothing changed, moves the anchors, then raises
 * the event. Direction is split into an axis and a reversed flag, which drawing, dragging and
 * stepping share, so they agree on which end is the minimum.
 */
#include "engine/ui/Slider.h"
#include "engine/base/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Null covers two cases: no canvas above the component, and a canvas without an event camera,
// which UISystem treats as an overlay.
const Camera* CameraOf(const Component* c) {
    Canvas* canvas = c->GetComponentInParent<Canvas>();
    return canvas ? canvas->eventCamera() : nullptr;
}
} // namespace

// The bound is stored as given, even above the maximum, since ClampValue sorts the two. In a range
// up to 10, raising the minimum from 0 to 5 moves a value of 2 to 5 and notifies.
void Slider::SetMinValue(float v) {
    mMin = v;
    Reclamp();
}
void Slider::SetMaxValue(float v) {
    mMax = v;
    Reclamp();
}
void Slider::SetWholeNumbers(bool v) {
    mWholeNumbers = v;
    Reclamp();
}

void Slider::Reclamp() {
    // The value must stay inside the new range (and whole); moving it is a change like any other.
    Set(mValue, true);
    // Set returns early when the value still fits, yet its place on the track may have moved: 5
    // sits at 0.5 in 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
    mDirection = d;
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // A range given the wrong way round still clamps instead of producing values outside it.
    float lo = std::min(mMin, mMax), hi = std::max(mMin, mMax);
    v = Mathf::Clamp(v, lo, hi);
    if (mWholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    // Exact comparison on the clamped value: dragging past an end raises no further events, and a
    // listener that sets the same value again stops here.
    if (nv == mValue) return;
    mValue = nv;
    // Value and anchors are updated before the event, so listeners see the slider in its new
    // state.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

float Slider::normalizedValue() const {
    // An empty range has no width to divide by.
    if (Mathf::Approximately(mMin, mMax)) return 0.0f;
    return Mathf::InverseLerp(mMin, mMax, mValue);
}

// The result still passes through ClampValue, so with whole numbers 0.26 of 0..10 becomes 2.6,
// then 3, and reads back as 0.3.
void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(mMin, mMax, v));
}

void Slider::SetFillRect(RectTransform* r) {
    mFillRect = r;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    mHandleRect = r;
    UpdateVisuals();
}

// 0 stands for x, 1 for y.
int Slider::axis() const {
    return mDirection == Direction::LeftToRight || mDirection == Direction::RightToLeft ? 0 : 1;
}
// True when the minimum lies at the right or top, against the direction in which anchors and local
// coordinates grow.
bool Slider::reversed() const {
    return mDirection == Direction::RightToLeft || mDirection == Direction::TopToBottom;
}
float Slider::stepSize() const {
    return mWholeNumbers ? 1.0f : (mMax - mMin) * 0.1f;
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    // Works on a copy and changes one component, so anchors across the slider keep their values.
    auto setAxis = [this](Vector2 v, float value) {
        if (axis() == 0)
            v.x = value;
        else
            v.y = value;
        return v;
    };
    if (RectTransform* fill = mFillRect.get()) {
        Vector2 amin = fill->anchorMin(), amax = fill->anchorMax();
        // The fill grows from the minimum's end: at 0.3 it spans 0 to 0.3, or 0.7 to 1 when
        // reversed.
        if (reversed()) {
            amin = setAxis(amin, 1.0f - n);
            amax = setAxis(amax, 1.0f);
        } else {
            amin = setAxis(amin, 0.0f);
            amax = setAxis(amax, n);
        }
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = mHandleRect.get()) {
        // Both anchors get the same place, so the handle travels along the axis without stretching
        // with the track.
        float p = reversed() ? 1.0f - n : n;
        handle->SetAnchors(setAxis(handle->anchorMin(), p), setAxis(handle->anchorMax(), p));
    }
}

// Pointer positions are measured in the parent that the handle's anchors refer to, or else the
// fill's; without either, the slider's own rectangle serves.
RectTransform* Slider::trackRect() const {
    if (RectTransform* h = mHandleRect.get(); h && h->parentRect()) return h->parentRect();
    if (RectTransform* f = mFillRect.get(); f && f->parentRect()) return f->parentRect();
    return RectTransform::Of(gameObject());
}

// Tested on each drag event too, so a slider disabled in mid-drag stops following the pointer.
bool Slider::MayDrag(const PointerEventData& e) const {
    return isActiveAndEnabled() && IsInteractable() && e.button == PointerButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* track = trackRect();
    Rect r = track->rect();
    float len = axis() == 0 ? r.width : r.height;
    // A track without length would make the division below meaningless.
    if (len <= 0.0f) return;
    Vector2 local;
    if (!track->ScreenPointToLocalPoint(e.position, CameraOf(this), local)) return;
    // Moves the origin to the track's lower left corner, wherever its pivot is. On a track 200
    // long, a point 50 from the left then gives 0.25, or 0.75 when reversed.
    local -= r.min();
    local -= mOffset;
    float t = Mathf::Clamp01((axis() == 0 ? local.x : local.y) / len);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    // UpdateDrag subtracts this, so an offset left from an earlier grab would shift a jump to the
    // track.
    mOffset = {};
    // Grabbing the handle keeps its offset under the finger; anywhere else on the track jumps there.
    RectTransform* h = mHandleRect.get();
    if (h && h->ContainsScreenPoint(e.position, CameraOf(this))) {
        Vector2 local;
        if (h->ScreenPointToLocalPoint(e.position, CameraOf(this), local))
            mOffset = local - h->rect().center();
        // Grabbing the handle alone leaves the value as it is; it changes with the first drag.
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!MayDrag(e)) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnMove(AxisEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(e);
        return;
    }
    bool horizontal = axis() == 0;
    float step = stepSize();
    switch (e.moveDir) {
    case MoveDirection::Left:
        // The virtual lookup reaches the overrides below, which return null along the slider's
        // axis in automatic mode. A real neighbour takes precedence and gets the focus through the
        // base class.
        if (horizontal && !FindSelectableOnLeft()) {
            SetValue(reversed() ? mValue + step : mValue - step);
            e.Use();
            return;
        }
        break;
    case MoveDirection::Right:
        if (horizontal && !FindSelectableOnRight()) {
            SetValue(reversed() ? mValue - step : mValue + step);
            // Used even when the value is already at its end, so pressing on does not move the
            // focus away.
            e.Use();
            return;
        }
        break;
    case MoveDirection::Up:
        if (!horizontal && !FindSelectableOnUp()) {
            SetValue(reversed() ? mValue - step : mValue + step);
            e.Use();
            return;
        }
        break;
    case MoveDirection::Down:
        if (!horizontal && !FindSelectableOnDown()) {
            SetValue(reversed() ? mValue + step : mValue - step);
            e.Use();
            return;
        }
        break;
    case MoveDirection::None:
    case MoveDirection::Next:
    case MoveDirection::Previous:
        break;
    }
    Selectable::OnMove(e);
}

// With automatic navigation the slider's own axis changes the value instead of moving focus.
Selectable* Slider::FindSelectableOnLeft() {
    if (m_Navigation.mode == Navigation::Mode::Automatic && axis() == 0) return nullptr;
    return Selectable::FindSelectableOnLeft();
}
Selectable* Slider::FindSelectableOnRight() {
    if (m_Navigation.mode == Navigation::Mode::Automatic && axis() == 0) return nullptr;
    return Selectable::FindSelectableOnRight();
}
// A horizontal slider still passes the focus up and down, and a vertical one left and right.
Selectable* Slider::FindSelectableOnUp() {
    if (m_Navigation.mode == Navigation::Mode::Automatic && axis() == 1) return nullptr;
    return Selectable::FindSelectableOnUp();
}
Selectable* Slider::FindSelectableOnDown() {
    if (m_Navigation.mode == Navigation::Mode::Automatic && axis() == 1) return nullptr;
    return Selectable::FindSelectableOnDown();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the anchors in line with the value even if no setter has run.
    UpdateVisuals();
}

} // namespace Engine
