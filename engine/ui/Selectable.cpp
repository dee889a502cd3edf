/*
 * Tracks how the user is interacting with an element, tints its graphic to match and finds the
 * element that a navigation move should select next. Pointer and selection handlers only set
 * flags; ApplyState then derives a single state from them and starts the colour fade. Selecting
 * goes through the event system, and the selection flag follows OnSelect and OnDeselect. Both
 * searches, by direction and by reading order, run over the list that OnEnable joins and OnDisable
 * leaves.
 */
#include "engine/ui/Selectable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Engine {

void Selectable::SetInteractable(bool value) {
    if (mInteractable == value) return;
    mInteractable = value;
    // Clears the event system's selection only while it still names this object, so another
    // element's selection is left alone.
    if (!value && mHasSelection)
        if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    ApplyState(false);
}

bool Selectable::IsInteractable() const {
    return mInteractable && CanvasGroup::EffectOn(gameObject()).interactable;
}

// The order of the tests is the priority: an element that is selected, hovered and held down
// reports Pressed, and Disabled overrides everything.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (mPointerDown) return SelectionState::Pressed;
    if (mHasSelection) return SelectionState::Selected;
    if (mPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

// The cached rectangle is looked up again once it is gone or being destroyed. The lookup adds a
// rectangle to an object without one.
RectTransform* Selectable::rectTransform() const {
    if (RectTransform* r = mRect.get(); r && !r->IsDestroying()) return r;
    RectTransform* r = RectTransform::Of(gameObject());
    mRect = r;
    return r;
}

void Selectable::ApplyState(bool instant) {
    SelectionState s = currentSelectionState();
    // Recorded before the early return, so that Update sees no difference next frame even when
    // there is nothing to tint.
    mAppliedState = s;
    Graphic* g = mTargetGraphic.get();
    if (!g || m_Transition != Transition::ColorTint) return;
    Color c = m_Colors.normalColor;
    switch (s) {
    case SelectionState::Highlighted:
        c = m_Colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = m_Colors.pressedColor;
        break;
    case SelectionState::Selected:
        c = m_Colors.selectedColor;
        break;
    case SelectionState::Disabled:
        c = m_Colors.disabledColor;
        break;
    case SelectionState::Normal:
        break;
    }
    g->CrossFadeColor(c * m_Colors.colorMultiplier, instant ? 0.0f : m_Colors.fadeDuration, true);
}

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    if (!mTargetGraphic) mTargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UISystem::Get().RegisterSelectable(this);
    ApplyState(true);
}

void Selectable::OnDisable() {
    if (auto* ui = UISystem::Find()) ui->UnregisterSelectable(this);
    // A press or hover from before the disabling must not show when the element is enabled again.
    mPointerDown = mPointerInside = false;
    if (mHasSelection)
        if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    // Needed even after the call above, which is skipped when there is no event system or it names
    // another object.
    mHasSelection = false;
    ApplyState(true);
}

void Selectable::Update() {
    // Canvas groups above can change interactivity without telling us.
    if (currentSelectionState() != mAppliedState) ApplyState(false);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable() && m_Navigation.mode != Navigation::Mode::None) Select();
    // Set even when not interactable: the state stays Disabled, but turns to Pressed if
    // interactivity returns while the button is held.
    mPointerDown = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    mPointerDown = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    mPointerInside = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    mPointerInside = false;
    ApplyState(false);
}

void Selectable::OnSelect(BaseEventData&) {
    mHasSelection = true;
    ApplyState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    mHasSelection = false;
    ApplyState(false);
}

// The event is marked used only when the target can take the selection; otherwise the selection
// stays where it is.
void Selectable::Navigate(AxisEventData& e, Selectable* target) {
    if (target && target->CanBeReached()) {
        e.Use();
        target->Select();
    }
}

void Selectable::OnMove(AxisEventData& e) {
    switch (e.moveDir) {
    case MoveDirection::Left:
        Navigate(e, FindSelectableOnLeft());
        break;
    case MoveDirection::Right:
        Navigate(e, FindSelectableOnRight());
        break;
    case MoveDirection::Up:
        Navigate(e, FindSelectableOnUp());
        break;
    case MoveDirection::Down:
        Navigate(e, FindSelectableOnDown());
        break;
    case MoveDirection::Next:
        Navigate(e, FindSelectableInOrder(1));
        break;
    case MoveDirection::Previous:
        Navigate(e, FindSelectableInOrder(-1));
        break;
    case MoveDirection::None:
        break;
    }
}

bool Selectable::CanBeReached() const {
    return isActiveAndEnabled() && IsInteractable() && m_Navigation.mode != Navigation::Mode::None &&
           FocusScope::Admits(gameObject());
}

void Selectable::SortInReadingOrder(std::vector<Selectable*>& selectables) {
    // Centres are compared in world space, because each rectangle's own coordinates start at its
    // pivot.
    auto centre = [](Selectable* s) {
        const Vector2 c = s->rectTransform()->rect().center();
        return s->transform().TransformPoint({c.x, c.y, 0.0f});
    };
    std::stable_sort(selectables.begin(), selectables.end(), [&](Selectable* a, Selectable* b) {
        const Vector3 pa = centre(a), pb = centre(b);
        if (std::fabs(pa.y - pb.y) > 4.0f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
}

Selectable* Selectable::FindSelectableInOrder(int step) {
    std::vector<Selectable*> order;
    // This element is listed even if it cannot be reached itself, because the step is counted from
    // its place.
    for (Selectable* s : UISystem::Get().selectables())
        if (s == this || s->CanBeReached()) order.push_back(s);
    if (order.size() < 2) return nullptr;
    SortInReadingOrder(order);
    const auto n = static_cast<int>(order.size());
    const auto at = static_cast<int>(std::find(order.begin(), order.end(), this) - order.begin());
    // Wraps at both ends. With n = 3, stepping -1 from place 0 gives (-1 + 3) % 3 = 2, and
    // stepping 1 from place 2 gives 0.
    return order[static_cast<size_t>(((at + step) % n + n) % n)];
}

namespace {
bool AllowsHorizontal(Navigation::Mode m) {
    return m == Navigation::Mode::Horizontal || m == Navigation::Mode::Automatic;
}
bool AllowsVertical(Navigation::Mode m) {
    return m == Navigation::Mode::Vertical || m == Navigation::Mode::Automatic;
}
} // namespace

Selectable* Selectable::FindOnAxis(const Ref<Selectable>& explicitTarget, bool horizontal, Vector3 localDir) {
    // Explicit mode never falls back to a search, so an unset target means no move in that
    // direction.
    if (m_Navigation.mode == Navigation::Mode::Explicit) return explicitTarget.get();
    bool allowed = horizontal ? AllowsHorizontal(m_Navigation.mode) : AllowsVertical(m_Navigation.mode);
    // The direction turns with the element, so left means its own left side when it is rotated.
    return allowed ? FindSelectable(transform().rotation() * localDir) : nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() {
    return FindOnAxis(m_Navigation.selectOnLeft, true, {-1, 0, 0});
}
Selectable* Selectable::FindSelectableOnRight() {
    return FindOnAxis(m_Navigation.selectOnRight, true, {1, 0, 0});
}
Selectable* Selectable::FindSelectableOnUp() {
    return FindOnAxis(m_Navigation.selectOnUp, false, {0, 1, 0});
}
Selectable* Selectable::FindSelectableOnDown() {
    return FindOnAxis(m_Navigation.selectOnDown, false, {0, -1, 0});
}

Selectable* Selectable::FindSelectable(Vector3 dir) {
    dir = dir.normalized();
    // Start from the point where the direction leaves our own rectangle.
    Vector3 localDir = Quaternion::Inverse(transform().rotation()) * dir;
    Rect r = rectTransform()->rect();
    float m = std::max(std::fabs(localDir.x), std::fabs(localDir.y));
    Vector2 edge = r.center();
    // Dividing by the larger component stretches the direction to the border. For a 200 by 100
    // rectangle, (1, 0) leads 100 right of the centre, and an exact diagonal leads to the corner
    // at (100, 50).
    if (m > 0.0f) edge += Vector2{r.width * 0.5f * localDir.x / m, r.height * 0.5f * localDir.y / m};
    Vector3 from = transform().TransformPoint({edge.x, edge.y, 0.0f});
    float best = -std::numeric_limits<float>::infinity();
    Selectable* bestSel = nullptr;
    for (Selectable* s : UISystem::Get().selectables()) {
        if (s == this || !s->CanBeReached()) continue;
        Vector2 c = s->rectTransform()->rect().center();
        Vector3 v = s->transform().TransformPoint({c.x, c.y, 0.0f}) - from;
        float dot = Vector3::Dot(dir, v);
        // Drops candidates whose centre is level with or behind the starting point, which also
        // keeps the divisor below above zero.
        if (dot <= 0.0f) continue;
        // Favours near and well-aligned centres: 100 units straight ahead scores 100 / 10000 =
        // 0.01, while 100 ahead and 100 aside scores 100 / 20000 = 0.005, the same as 200 straight
        // ahead. On a tie the earlier one in the list wins.
        float score = dot / v.sqrMagnitude();
        if (score > best) {
            best = score;
            bestSel = s;
        }
    }
    return bestSel;
}

} // namespace Engine
