/*
 * Turns a horizontal scroll view into a picker that brings one child to the centre. Dragging, the
 * wheel, the arrow keys and direct calls all end in a target scroll position, which Update glides
 * to unless the move is instant. While automatic selection is on, LateUpdate makes the child
 * nearest the centre current; choosing a child directly turns it off until the next drag or
 * enabling. Child indices count inactive children too, though these are skipped as items. The side
 * padding must fit the end items, because target positions are worked out from it.
 */
#include "ui/UIUtil_CentreOnChild.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include <cmath>

namespace Corvane::UI::Utils {

using namespace Engine;

namespace {

constexpr float PREDICTION_STEP = 1.0f / 30.0f;
/// A deceleration rate of 1 or more never stops the content: the prediction gives up after a minute.
constexpr int PREDICTION_MAX_STEPS = 1800;
/// A glide ends once the content moves less than this in a frame.
constexpr float SETTLE_DISTANCE = 0.1f;

bool IsItem(const GameObject* child) {
    return child && child->activeSelf();
}

} // namespace

void UIUtil_CentreOnChild::Awake() {
    Selectable::Awake();
    Init();
}

// Called from several entry points, so that whichever runs first finds the components; later calls
// return at once. Without a scroll view, Content stays null and the methods that need it return
// early.
void UIUtil_CentreOnChild::Init() {
    if (mInited) return;
    mInited = true;
    mScrollRect = gameObject()->GetComponent<ScrollRect>();
    mScrollRectTrans = RectTransform::Find(gameObject());
    if (mScrollRect) {
        // The wheel steps between items here instead of scrolling the content freely.
        mScrollRect->m_ScrollSensitivity = 0.0f;
        if (RectTransform* content = mScrollRect->content())
            mContentLayout = content->gameObject()->GetComponent<HorizontalLayoutGroup>();
    }
}

RectTransform* UIUtil_CentreOnChild::Content() const {
    return mScrollRect ? mScrollRect->content() : nullptr;
}

void UIUtil_CentreOnChild::OnEnable() {
    Selectable::OnEnable();
    Init();
    mAutoSelectingCentreObject = true;
    UpdatePadding();
}

// Drops a running glide without raising the completion event.
void UIUtil_CentreOnChild::OnDisable() {
    Selectable::OnDisable();
    mIsSnapping = false;
}

void UIUtil_CentreOnChild::OnDestroy() {
    OnCurrentObjectChange.Clear();
    OnMovementBegin.Clear();
    OnMovementComplete.Clear();
}

// Pads the row so that the first and last active items can reach the centre at the two ends of the
// scroll range. It then puts the current item back in the centre, since the new layout has moved
// it.
void UIUtil_CentreOnChild::UpdatePadding() {
    RectTransform* content = Content();
    if (!content || !mScrollRectTrans || !mContentLayout) return;
    mLastScrollAreaSize = mScrollRectTrans->rect().width;
    mLastContentAreaSize = content->rect().width;
    GameObject* first = nullptr;
    GameObject* last = nullptr;
    GameObject* row = content->gameObject();
    for (int i = 0; i < row->childCount(); ++i) {
        GameObject* child = row->GetChild(i);
        if (!IsItem(child)) continue;
        if (!first) first = child;
        last = child;
    }
    auto half = [&](GameObject* item) {
        float itemWidth = item ? RectTransform::Of(item)->rect().width : 0.0f;
        // A view 1000 wide with an item of 300 gives 350: the item's middle then lies at 500 when
        // scrolled to the end.
        return static_cast<int>(mLastScrollAreaSize * 0.5f - itemWidth * 0.5f);
    };
    RectOffset padding = mContentLayout->padding();
    padding.left = half(first);
    padding.right = half(last);
    mContentLayout->SetPadding(padding);
    mContentLayout->Rebuild();
    // Read again after the rebuild, because the padding changes the width and LateUpdate would
    // otherwise take that for a new resize.
    mLastContentAreaSize = content->rect().width;
    mIsSnapping = false;
    if (GameObject* current = mCurrentCentreObject.get()) {
        // Snapping to a child may switch automatic selection off; a mere change of layout must not
        // alter the mode.
        bool autoSelect = mAutoSelectingCentreObject;
        SnapToChild(current);
        mAutoSelectingCentreObject = autoSelect;
    }
}

// Stores the item before raising the event, so listeners already see the new one, and stays silent
// when nothing changes. The item may be null.
void UIUtil_CentreOnChild::SetCurrent(GameObject* go) {
    if (go == mCurrentCentreObject.get()) return;
    mCurrentCentreObject = go;
    OnCurrentObjectChange.Invoke(go);
}

// Finds the active child nearest the centre as if the row had already moved by the offset, given
// in units of the row's parent. On a tie the earlier child wins; without active items the result
// is index 0 and null.
std::pair<int, GameObject*> UIUtil_CentreOnChild::NearestToCentre(float offset) const {
    RectTransform* content = Content();
    if (!content || !mScrollRectTrans) return {0, nullptr};
    GameObject* row = content->gameObject();
    Transform* rowParent = row->transform().parent();
    int bestIndex = 0;
    GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (int i = 0; i < row->childCount(); ++i) {
        GameObject* child = row->GetChild(i);
        if (!IsItem(child)) continue;
        Vector3 world = child->transform().position();
        if (offset != 0.0f && rowParent) {
            Vector3 local = rowParent->InverseTransformPoint(world);
            local.x += offset;
            world = rowParent->TransformPoint(local);
        }
        float distance = std::fabs(mScrollRectTrans->transform().InverseTransformPoint(world).x);
        if (!best || distance < bestDistance) {
            best = child;
            bestIndex = i;
            bestDistance = distance;
        }
    }
    return {bestIndex, best};
}

// Gives the normalised scroll position that centres a child. As the padding centres the end items
// at 0 and 1, an item between them sits at its share of the distance: with items at x 200, 600 and
// 1400 the middle one gets 400 / 1200, about 0.33.
float UIUtil_CentreOnChild::ScrollPositionOfChild(int index) const {
    RectTransform* content = Content();
    if (!content || index <= 0) return 0.0f;
    GameObject* row = content->gameObject();
    if (index >= row->childCount() - 1) return 1.0f;
    GameObject* first = nullptr;
    GameObject* last = nullptr;
    for (int i = 0; i < row->childCount(); ++i) {
        GameObject* child = row->GetChild(i);
        if (!IsItem(child)) continue;
        if (!first) first = child;
        last = child;
    }
    if (!first) return 0.0f;
    float x0 = first->transform().localPosition().x;
    float x1 = last->transform().localPosition().x;
    // A single active item would otherwise cause a division by zero.
    if (x0 == x1) return 0.0f;
    return (row->GetChild(index)->transform().localPosition().x - x0) / (x1 - x0);
}

// Estimates how far the content would coast after release. Needs a scroll view and the
// deceleration rate already stored, both of which OnEndDrag sees to.
float UIUtil_CentreOnChild::PredictedTravel() const {
    float v = mScrollRect->velocity().x;
    float travel = 0.0f;
    if (v == 0.0f) return travel;
    // The rate is the share of speed left after one second, so its 30th root applies to a step. A
    // rate of 0.135 keeps about 0.935 per step, and a speed of 1000 then coasts roughly 480 units.
    const float keep = std::pow(mOrigDecayRate, PREDICTION_STEP);
    for (int step = 0; step < PREDICTION_MAX_STEPS && v != 0.0f; ++step) {
        v *= keep;
        if (std::fabs(v) < 1.0f) v = 0.0f;
        travel += v * PREDICTION_STEP;
    }
    return travel;
}

// Taking hold of the row cancels a glide and lets the item passing the centre become current
// again.
void UIUtil_CentreOnChild::OnBeginDrag(PointerEventData&) {
    Init();
    mIsSnapping = false;
    mAutoSelectingCentreObject = true;
    OnMovementBegin.Invoke();
}

void UIUtil_CentreOnChild::OnEndDrag(PointerEventData&) {
    Init();
    if (!mScrollRect) return;
    mIsSnapping = true;
    // Must come before the prediction, which reads it.
    mOrigDecayRate = mScrollRect->m_DecelerationRate;
    auto [index, item] = NearestToCentre(PredictedTravel());
    mTargetScrollOffset = ScrollPositionOfChild(index);
}

void UIUtil_CentreOnChild::Update() {
    Selectable::Update();
    RectTransform* content = Content();
    if (!mIsSnapping || !content) return;
    // Movement is measured in canvas units, as the normalised position depends on the row's
    // length.
    float before = content->anchoredPosition().x;
    float now = mScrollRect->horizontalNormalizedPosition();
    float factor = Time::deltaTime() * LerpRatio;
    // Each frame covers a share of what is left, so the glide slows down: at a factor of 0.2, 100
    // units go in steps of 20, 16, 12.8. It would only creep towards the target, hence the final
    // jump below.
    mScrollRect->SetHorizontalNormalizedPosition(
        Mathf::Clamp01(Mathf::Lerp(now, mTargetScrollOffset, factor)));
    if (std::fabs(content->anchoredPosition().x - before) < SETTLE_DISTANCE) {
        mScrollRect->SetHorizontalNormalizedPosition(mTargetScrollOffset);
        mIsSnapping = false;
        OnMovementComplete.Invoke(mCurrentCentreObject.get());
    }
}

void UIUtil_CentreOnChild::LateUpdate() {
    RectTransform* content = Content();
    if (!content || !mScrollRectTrans) return;
    if (mScrollRectTrans->rect().width != mLastScrollAreaSize ||
        content->rect().width != mLastContentAreaSize) {
        if (mContentLayout) {
            // Nudging the spacing forces the row to lay itself out again at the new size.
            mContentLayout->SetSpacing(mContentLayout->spacing() + 1.0f);
            mContentLayout->SetSpacing(mContentLayout->spacing() - 1.0f);
        }
        UpdatePadding();
    }
    // Runs after Update has moved the row, so the choice matches this frame's position.
    if (mAutoSelectingCentreObject) SetCurrent(NearestToCentre(0.0f).second);
}

int UIUtil_CentreOnChild::IndexOf(const GameObject* go) const {
    RectTransform* content = Content();
    if (!content || !go) return -1;
    GameObject* row = content->gameObject();
    for (int i = 0; i < row->childCount(); ++i)
        if (row->GetChild(i) == go) return i;
    return -1;
}

// Ignores objects that are not direct children of the row, without raising an event.
void UIUtil_CentreOnChild::MoveToChild(GameObject* go, bool instant) {
    Init();
    int index = IndexOf(go);
    if (index < 0) return;
    SetCurrent(go);
    // Otherwise LateUpdate would make each item passing the centre current during the glide.
    mAutoSelectingCentreObject = false;
    mTargetScrollOffset = ScrollPositionOfChild(index);
    OnMovementBegin.Invoke();
    // An instant move raises the begin and completion events within this one call; a glide raises
    // the second from Update.
    if (instant) {
        mScrollRect->SetHorizontalNormalizedPosition(mTargetScrollOffset);
        mIsSnapping = false;
        OnMovementComplete.Invoke(mCurrentCentreObject.get());
    } else {
        mIsSnapping = true;
    }
}

// Walks from the start index in the given direction to the first active child, and does nothing
// when it runs off either end.
void UIUtil_CentreOnChild::GlideFrom(int startIndex, int step) {
    RectTransform* content = Content();
    if (!content) return;
    GameObject* row = content->gameObject();
    for (int i = startIndex; i >= 0 && i < row->childCount(); i += step)
        if (IsItem(row->GetChild(i))) {
            ScrollToChild(row->GetChild(i));
            return;
        }
}

// With no current item the search starts at the first child; at the last one nothing moves.
void UIUtil_CentreOnChild::Next() {
    mAutoSelectingCentreObject = false;
    int current = IndexOf(mCurrentCentreObject.get());
    GlideFrom(current < 0 ? 0 : current + 1, 1);
}

void UIUtil_CentreOnChild::Prev() {
    mAutoSelectingCentreObject = false;
    int current = IndexOf(mCurrentCentreObject.get());
    if (current == 0) return;
    GlideFrom(current < 0 ? 0 : current - 1, -1);
}

// Init set the view's own scroll sensitivity to 0, so the wheel does not also scroll the row.
void UIUtil_CentreOnChild::OnScroll(PointerEventData& e) {
    if (e.scrollDelta.y < 0.0f)
        Next();
    else if (e.scrollDelta.y > 0.0f)
        Prev();
}

// Left and right stay inside the picker even at its ends; other directions move the focus as
// usual.
void UIUtil_CentreOnChild::OnMove(AxisEventData& e) {
    if (e.moveDir == MoveDirection::Right)
        Next();
    else if (e.moveDir == MoveDirection::Left)
        Prev();
    else
        Selectable::OnMove(e);
}

} // namespace Corvane::UI::Utils
