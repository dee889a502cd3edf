// A value between a minimum and a maximum, set by dragging or clicking on the track and by left/right
// navigation. The fill rectangle and the handle follow the value; every change raises onValueChanged.
#pragma once
#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Raised with the new value on every change (not by SetValueWithoutNotify).
    Event<float> onValueChanged;

    float minValue() const { return mMin; }
    float maxValue() const { return mMax; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return mWholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction direction() const { return mDirection; }
    void SetDirection(Direction d);

    float value() const { return mValue; }
    /// Clamps to the range (rounded with whole numbers); raises onValueChanged when it changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// The value mapped to [0, 1]; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    /// Rectangle stretched from the track's start to the value; its parent is the track.
    void SetFillRect(RectTransform* r);
    /// Rectangle placed at the value; its parent is the track for clicks and drags.
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnMove(AxisEventData& e) override;
    Selectable* FindSelectableOnLeft() override;
    Selectable* FindSelectableOnRight() override;
    Selectable* FindSelectableOnUp() override;
    Selectable* FindSelectableOnDown() override;
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void Reclamp();
    float ClampValue(float v) const;
    float stepSize() const;
    int axis() const;
    bool reversed() const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    bool MayDrag(const PointerEventData& e) const;
    RectTransform* trackRect() const;

    float mMin = 0.0f;
    float mMax = 1.0f;
    bool mWholeNumbers = false;
    float mValue = 0.0f;
    Direction mDirection = Direction::LeftToRight;
    Ref<RectTransform> mFillRect;
    Ref<RectTransform> mHandleRect;
    Vector2 mOffset;
};

} // namespace Engine
