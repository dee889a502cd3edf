// Base of interactive elements: interactable flag (combined with canvas groups), colour-tint states
// (normal, highlighted, pressed, selected, disabled) on a target graphic, selection by the event system,
// and navigation to the neighbouring selectable with the arrow keys, within the open focus scope.
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include <vector>

namespace Engine {

class Graphic;
class RectTransform;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint };

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    /// Seconds of a tint change, in unscaled time.
    float fadeDuration = 0.1f;
};

class Selectable;

struct Navigation {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    /// Targets in explicit mode.
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    bool interactable() const { return mInteractable; }
    void SetInteractable(bool value);
    /// Interactable here and allowed by every canvas group above.
    bool IsInteractable() const;
    /// Shows the colours of the current state at once (after m_Colors changed).
    void RefreshState() { ApplyState(true); }

    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    Navigation m_Navigation;
    /// Graphic that shows the tint; defaults to a graphic on the same object.
    void SetTargetGraphic(Graphic* g) { mTargetGraphic = g; }
    Graphic* targetGraphic() const { return mTargetGraphic.get(); }

    SelectionState currentSelectionState() const;
    /// Navigation may land here: active, interactable, navigable and inside the open focus scope.
    bool CanBeReached() const;
    /// Makes this the event system's selected object.
    void Select();

    /// The selectable reached by a navigation move, or null.
    virtual Selectable* FindSelectableOnLeft();
    virtual Selectable* FindSelectableOnRight();
    virtual Selectable* FindSelectableOnUp();
    virtual Selectable* FindSelectableOnDown();
    /// The selectable `step` places away in reading order (top row first, left to right), wrapping
    /// around; null when there is no other.
    Selectable* FindSelectableInOrder(int step);
    /// Nearest interactable selectable in the world direction, scored by alignment over distance.
    Selectable* FindSelectable(Vector3 dir);
    /// Sorts into reading order: rows from the top (centres within a few units count as one row), then
    /// left to right.
    static void SortInReadingOrder(std::vector<Selectable*>& selectables);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnMove(AxisEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    RectTransform* rectTransform() const;
    /// Applies the tint of the current state (instantly or with the fade).
    void ApplyState(bool instant);
    bool isPointerDown() const { return mPointerDown; }

private:
    void Navigate(AxisEventData& e, Selectable* target);
    Selectable* FindOnAxis(const Ref<Selectable>& explicitTarget, bool horizontal, Vector3 localDir);
    bool mInteractable = true;
    Ref<Graphic> mTargetGraphic;
    mutable Ref<RectTransform> mRect;
    bool mPointerDown = false;
    bool mPointerInside = false;
    bool mHasSelection = false;
    SelectionState mAppliedState = SelectionState::Normal;
};

} // namespace Engine
