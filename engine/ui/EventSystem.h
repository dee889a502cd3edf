// Turns neutral input into user-interface events: each pointer raycasts to the topmost graphic that takes
// input, then down/up/click, enter/exit, drag (after a threshold) and wheel bubble up to the nearest
// handlers; the selected object receives navigation moves and submit. While a focus scope is open
// (FocusScope.h) nothing behind it takes the pointer, moves or submit. Events are processed in the event
// system's Update, after the frame's input was read.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PlatformUIInput.h"
#include "engine/ui/UIInputEvent.h"
#include <memory>
#include <vector>

namespace Engine {

class Camera;
class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    const Camera* camera = nullptr;
};

class EventSystem : public Component {
public:
    EventSystem();
    ~EventSystem() override;

    /// The most recently enabled event system; null when none is enabled.
    static EventSystem* current();

    /// Pixels a pressed pointer must move before a drag begins.
    int m_DragThreshold = 10;
    bool m_SendNavigationEvents = true;
    /// Selected when a navigation key arrives while nothing is selected.
    Ref<GameObject> m_FirstSelected;

    /// Where frame input comes from; not owned. Null reads the platform input (touches, mouse, keys).
    void SetInputSource(IUIInputSource* source) { mSource = source; }

    /// Queues an event for the next processing (this frame's Update, or Process()).
    void Queue(const UIInputEvent& e) { mQueue.push_back(e); }
    void QueuePointerDown(int pointerId, Vector2 position);
    void QueuePointerMove(int pointerId, Vector2 position);
    void QueuePointerUp(int pointerId, Vector2 position);
    void QueueWheel(Vector2 position, Vector2 wheel);
    void QueueNavigate(MoveDirection direction);
    void QueueSubmit();
    /// Handles the queued events now.
    void Process();

    GameObject* currentSelectedGameObject() const { return mSelected.get(); }
    /// Deselects the old object and selects the new one (null clears the selection).
    void SetSelectedGameObject(GameObject* go);

    /// The topmost graphic under the screen point that takes input; false when none. Hits come from the
    /// graphics known at the last layout pass (start of frame, or UISystem::UpdateLayout()).
    bool Raycast(Vector2 screen, RaycastResult& out) const;
    /// Every graphic under the point, topmost first.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const;
    /// True while the pointer is over an element of a canvas.
    bool IsPointerOverGameObject(int pointerId) const;
    /// State of a pointer that is down or known (the mouse), or null.
    const PointerEventData* GetPointer(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    PointerEventData& PointerFor(int id);
    PointerEventData* FindPointer(int id);
    void ReleasePointer(int id);
    void HandleDown(const UIInputEvent& e);
    void HandleMove(const UIInputEvent& e);
    void HandleUp(const UIInputEvent& e);
    void HandleWheel(const UIInputEvent& e);
    void HandleNavigate(MoveDirection dir);
    void HandleSubmit();
    void UpdateHit(PointerEventData& p);
    /// Calls hit(result) for each graphic under the point, topmost first, until it returns false.
    template <typename Hit> void ForEachHit(Vector2 screen, Hit&& hit) const;
    void ProcessDrag(PointerEventData& p);
    void EnterExit(PointerEventData& p, GameObject* newEnter);
    void DropAllPointers();

    std::vector<std::unique_ptr<PointerEventData>> mPointers;
    // Pointers dropped while a handler runs stay alive until the next processing, because the code
    // that called the handler still holds them.
    std::vector<std::unique_ptr<PointerEventData>> mRetired;
    std::vector<std::unique_ptr<PointerEventData>> mSpare;
    std::vector<UIInputEvent> mQueue;
    std::vector<UIInputEvent> mProcessing;
    // Reused by EnterExit so that the pointer crossing graphics does not allocate.
    std::vector<Ref<GameObject>> mExitScratch, mEnterScratch;
    IUIInputSource* mSource = nullptr;
    PlatformUIInput mPlatform;
    Ref<GameObject> mSelected;
    bool mSelecting = false;
};

} // namespace Engine
