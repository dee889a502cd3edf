// A carousel on a horizontal scroll view: the content row is padded so that its first and last items can
// sit in the middle, a released drag glides to the item its inertia would have carried to the centre,
// and code, the wheel and left/right navigation step or jump between items. The item nearest the centre
// is reported as the current one while the content moves.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {
class HorizontalLayoutGroup;
class ScrollRect;
} // namespace Engine

namespace Corvane::UI::Utils {

class UIUtil_CentreOnChild : public Engine::Selectable,
                             public Engine::IBeginDragHandler,
                             public Engine::IEndDragHandler,
                             public Engine::IScrollHandler {
public:
    /// Share of the remaining distance covered per second of a glide.
    float LerpRatio = 5.0f;
    /// The current item changed.
    Engine::Event<Engine::GameObject*> OnCurrentObjectChange;
    /// A drag or a programmed move started.
    Engine::Event<> OnMovementBegin;
    /// A glide or jump ended with this item centred.
    Engine::Event<Engine::GameObject*> OnMovementComplete;

    /// Centres a child of the content at once; anything else is ignored.
    void SnapToChild(Engine::GameObject* go) { MoveToChild(go, true); }
    /// Glides until the child is centred.
    void ScrollToChild(Engine::GameObject* go) { MoveToChild(go, false); }
    /// Glide to the next or previous active item; nothing at the end of the row.
    void Next();
    void Prev();

    Engine::GameObject* CurrentObject() const { return mCurrentCentreObject.get(); }
    bool IsSnapping() const { return mIsSnapping; }
    float TargetScrollOffset() const { return mTargetScrollOffset; }

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
    void OnScroll(Engine::PointerEventData& e) override;
    void OnMove(Engine::AxisEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Init();
    Engine::RectTransform* Content() const;
    void UpdatePadding();
    void SetCurrent(Engine::GameObject* go);
    void MoveToChild(Engine::GameObject* go, bool instant);
    /// Child index and item nearest the view's centre once the content has moved by `offset`.
    std::pair<int, Engine::GameObject*> NearestToCentre(float offset) const;
    float ScrollPositionOfChild(int index) const;
    float PredictedTravel() const;
    int IndexOf(const Engine::GameObject* go) const;
    void GlideFrom(int startIndex, int step);

    Engine::Ref<Engine::ScrollRect> mScrollRect;
    Engine::Ref<Engine::RectTransform> mScrollRectTrans;
    Engine::Ref<Engine::HorizontalLayoutGroup> mContentLayout;
    float mOrigDecayRate = 0.0f;
    bool mIsSnapping = false;
    float mTargetScrollOffset = 0.0f;
    float mLastScrollAreaSize = 0.0f;
    float mLastContentAreaSize = 0.0f;
    bool mAutoSelectingCentreObject = false;
    Engine::Ref<Engine::GameObject> mCurrentCentreObject;
    bool mInited = false;
};

} // namespace Corvane::UI::Utils
