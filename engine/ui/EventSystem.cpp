/*
 * Process takes queued input one event at a time and passes it to the step for its kind. Pointer
 * events share one record per pointer id: a raycast finds what lies under the pointer, EnterExit
 * moves the hover there, and the press set up by HandleDown steers later moves until HandleUp
 * clears it. Navigation and submit go to the one selected object instead. Handlers run in the
 * middle of these steps and may disable the system, so records are retired rather than freed, and
 * several steps look the pointer up again before they go on.
 */
#include "engine/ui/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include <algorithm>

namespace Engine {

namespace {
// Enabled event systems, most recent last.
std::vector<EventSystem*> sEnabled;

// Touch ids fall through to Left, so a tap reads as a left click to handlers that check the
// button.
PointerButton ButtonOf(int pointerId) {
    if (pointerId == MOUSE_RIGHT_ID) return PointerButton::Right;
    if (pointerId == MOUSE_MIDDLE_ID) return PointerButton::Middle;
    return PointerButton::Left;
}

bool IsMouse(int pointerId) {
    return pointerId < 0;
}
} // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() {
    // The list holds raw pointers, so a destroyed system must leave it even if it was not disabled
    // first.
    std::erase(sEnabled, this);
}

EventSystem* EventSystem::current() {
    return sEnabled.empty() ? nullptr : sEnabled.back();
}

void EventSystem::OnEnable() {
    // Erasing first keeps one entry per system and moves a system enabled again to the back, where
    // current() looks.
    std::erase(sEnabled, this);
    sEnabled.push_back(this);
}

void EventSystem::OnDisable() {
    // Releases and the deselection are sent while this system is still listed, so current() can
    // still return it to their handlers.
    DropAllPointers();
    SetSelectedGameObject(nullptr);
    std::erase(sEnabled, this);
}

void EventSystem::QueuePointerDown(int pointerId, Vector2 position) {
    Queue({UIInputEvent::Type::PointerDown, pointerId, position, {}, MoveDirection::None});
}
void EventSystem::QueuePointerMove(int pointerId, Vector2 position) {
    Queue({UIInputEvent::Type::PointerMove, pointerId, position, {}, MoveDirection::None});
}
void EventSystem::QueuePointerUp(int pointerId, Vector2 position) {
    Queue({UIInputEvent::Type::PointerUp, pointerId, position, {}, MoveDirection::None});
}
void EventSystem::QueueWheel(Vector2 position, Vector2 wheel) {
    Queue({UIInputEvent::Type::Wheel, MOUSE_LEFT_ID, position, wheel, MoveDirection::None});
}
void EventSystem::QueueNavigate(MoveDirection direction) {
    Queue({UIInputEvent::Type::Navigate, MOUSE_LEFT_ID, {}, {}, direction});
}
void EventSystem::QueueSubmit() {
    Queue({UIInputEvent::Type::Submit, MOUSE_LEFT_ID, {}, {}, MoveDirection::None});
}

void EventSystem::Update() {
    if (mSource)
        mSource->Poll(mQueue);
    else
        mPlatform.Poll(mQueue);
    Process();
}

void EventSystem::Process() {
    // Handlers may queue more events; those wait for the next processing. Retired pointers are kept
    // for the next touches, so that a tap costs no allocation.
    for (auto& p : mRetired)
        mSpare.push_back(std::move(p));
    mRetired.clear();
    mProcessing.clear();
    // The swap also hands the emptied vector's storage back to the queue, so the two buffers
    // alternate instead of growing anew.
    mProcessing.swap(mQueue);
    for (const UIInputEvent& e : mProcessing) {
        // A handler may have disabled this system. The rest of the batch is then dropped, as the
        // next call clears it.
        if (!isActiveAndEnabled()) break;
        switch (e.type) {
        case UIInputEvent::Type::PointerDown:
            HandleDown(e);
            break;
        case UIInputEvent::Type::PointerMove:
            HandleMove(e);
            break;
        case UIInputEvent::Type::PointerUp:
            HandleUp(e);
            break;
        case UIInputEvent::Type::Wheel:
            HandleWheel(e);
            break;
        case UIInputEvent::Type::Navigate:
            HandleNavigate(e.direction);
            break;
        case UIInputEvent::Type::Submit:
            HandleSubmit();
            break;
        }
    }
}

template <typename Hit> void EventSystem::ForEachHit(Vector2 screen, Hit&& hit) const {
    // The drawing order of the last layout pass (start of frame): later is on top.
    auto batches = UISystem::Get().drawOrder();
    // Batches and their entries are both walked backwards, so what was drawn last is tested first.
    for (auto b = batches.rbegin(); b != batches.rend(); ++b) {
        Canvas* canvas = b->canvas.get();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        // Found when a graphic that takes the pointer needs it: finding it walks up the tree, and the
        // graphics that are off or let the pointer through would refuse whatever camera they got.
        const Camera* cam = nullptr;
        bool camFound = false;
        for (auto e = b->entries.rbegin(); e != b->entries.rend(); ++e) {
            Graphic* g = e->graphic;
            if (!g || !e->renderer) continue;
            if (!camFound) {
                if (!g->m_RaycastTarget || !g->isActiveAndEnabled()) continue;
                cam = canvas->eventCamera();
                camFound = true;
            }
            // A false from the callback leaves both loops at once, which is how Raycast stops at
            // the first hit.
            if (g->Raycast(screen, cam) && !hit(RaycastResult{g->gameObject(), g, canvas, cam})) return;
        }
    }
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    ForEachHit(screen, [&](const RaycastResult& r) {
        out.push_back(r);
        return true;
    });
}

bool EventSystem::Raycast(Vector2 screen, RaycastResult& out) const {
    // Only the topmost hit is wanted: the graphics below it are not tested.
    bool found = false;
    ForEachHit(screen, [&](const RaycastResult& r) {
        out = r;
        found = true;
        return false;
    });
    return found;
}

// Answers from the hover stored by the last EnterExit, without a new raycast. A lifted touch has
// no record, so its id gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = GetPointer(pointerId);
    return p && p->pointerEnter;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    return const_cast<EventSystem*>(this)->FindPointer(pointerId);
}

PointerEventData* EventSystem::FindPointer(int id) {
    for (auto& p : mPointers)
        if (p->pointerId == id) return p.get();
    return nullptr;
}

// Finds the record for the id or makes one. The reference survives growth of mPointers, because
// the vector moves only the owning pointers and not the records.
PointerEventData& EventSystem::PointerFor(int id) {
    if (PointerEventData* found = FindPointer(id)) return *found;
    std::unique_ptr<PointerEventData> p;
    if (mSpare.empty()) {
        p = std::make_unique<PointerEventData>();
    } else {
        // A spare record is reset to defaults before use, so nothing of an earlier touch's press
        // or hover carries over.
        p = std::move(mSpare.back());
        mSpare.pop_back();
        *p = PointerEventData{};
    }
    p->pointerId = id;
    p->button = ButtonOf(id);
    mPointers.push_back(std::move(p));
    return *mPointers.back();
}

void EventSystem::ReleasePointer(int id) {
    for (auto it = mPointers.begin(); it != mPointers.end(); ++it)
        if ((*it)->pointerId == id) {
            // Moved out of mPointers, the record is no longer found by id, yet references held
            // further up the call stack stay valid.
            mRetired.push_back(std::move(*it));
            mPointers.erase(it);
            return;
        }
}

// Only the topmost hit is checked against the focus scope. If it lies outside, the pointer is over
// nothing, and graphics further down are not tried.
void EventSystem::UpdateHit(PointerEventData& p) {
    RaycastResult hit;
    // Behind an open focus scope the pointer reaches nothing.
    if (Raycast(p.position, hit) && FocusScope::Admits(hit.gameObject)) {
        p.pointerCurrentRaycast = hit.gameObject;
        p.enterEventCamera = hit.camera;
    } else {
        p.pointerCurrentRaycast = nullptr;
        p.enterEventCamera = nullptr;
    }
}

// Moves the hover from the old object to the new one. With Label under ButtonA and ButtonA and
// ButtonB both under Panel, going from Label to ButtonB finds Panel as the common ancestor: Label
// and ButtonA hear the exit, then ButtonB hears the enter, and Panel hears nothing. A null target
// leaves no common ancestor, so the whole old chain exits.
void EventSystem::EnterExit(PointerEventData& p, GameObject* newEnter) {
    GameObject* old = p.pointerEnter.get();
    if (old == newEnter) return;
    // Objects above both keep the pointer: only the branches below the common ancestor change.
    GameObject* common = nullptr;
    for (GameObject* a = old; a && !common; a = a->parent())
        for (GameObject* b = newEnter; b; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    // Storage kept from the last change; a handler that moves the pointer again gets fresh lists.
    std::vector<Ref<GameObject>> exits = std::move(mExitScratch), enters = std::move(mEnterScratch);
    exits.clear();
    enters.clear();
    for (GameObject* a = old; a && a != common; a = a->parent())
        exits.emplace_back(a);
    for (GameObject* b = newEnter; b && b != common; b = b->parent())
        enters.emplace_back(b);
    // Stored before any handler runs, so a handler that moves the pointer again starts from the
    // new hover and not the old one.
    p.pointerEnter = newEnter;
    for (auto& r : exits)
        if (GameObject* g = r.get())
            ExecuteEvents::Execute<IPointerExitHandler>(g, [&](auto& h) { h.OnPointerExit(p); });
    for (auto& r : enters)
        if (GameObject* g = r.get())
            ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](auto& h) { h.OnPointerEnter(p); });
    exits.clear();
    enters.clear();
    mExitScratch = std::move(exits);
    mEnterScratch = std::move(enters);
}

void EventSystem::HandleDown(const UIInputEvent& e) {
    PointerEventData& p = PointerFor(e.pointerId);
    // Kept as a copy for looking the pointer up after handlers have run. A null result means the
    // pointer was dropped meanwhile and the press must stop there.
    int id = p.pointerId;
    if (p.pressed) return; // a second down without an up: keep the first press
    p.Reset();
    p.position = e.position;
    p.delta = {};
    p.scrollDelta = {};
    UpdateHit(p);
    GameObject* hit = p.pointerCurrentRaycast.get();
    p.pressed = true;
    p.eligibleForClick = true;
    p.dragging = false;
    // Set before the handlers run, so that OnInitializePotentialDrag can clear it and let the drag
    // begin at the first movement.
    p.useDragThreshold = true;
    p.pressPosition = e.position;
    p.pressEventCamera = p.enterEventCamera;
    EnterExit(p, hit);
    if (!GetPointer(id)) return;

    // Pressing anything that cannot be selected clears the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != mSelected.get())
        SetSelectedGameObject(nullptr);
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](auto& h) { h.OnPointerDown(p); });
    if (!GetPointer(id)) return;
    // An object that handles clicks but not presses still counts as the pressed one. Without this
    // HandleUp would find nothing to compare with its click target, and the click would be lost.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    p.clickCount = 1;
    p.pointerPress = pressed;
    p.rawPointerPress = hit;
    // The drag target is looked up apart from the pressed object and may be another one, such as a
    // scrolling list around a button.
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (GameObject* d = p.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d, [&](auto& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.get();
    if (!drag || !p.IsPointerMoving()) return;
    if (!p.dragging) {
        float t = static_cast<float>(m_DragThreshold);
        // Measured from the press position, so slow movement adds up over several events. Squares
        // avoid a root: with a threshold of 10, an offset of (6, 7) gives 85 < 100 and waits,
        // while (6, 8) gives 100 and starts the drag.
        if (p.useDragThreshold && (p.position - p.pressPosition).sqrMagnitude() < t * t) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    // A drag ends any click: the pressed object hears the release now.
    if (GameObject* press = p.pointerPress.get(); press && press != p.pointerDrag.get()) {
        // An object that takes both the press and the drag skips this block, so it keeps its press
        // and can still be clicked on release.
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    // Read again because the handlers above may have destroyed or replaced the drag target. The
    // move that begins a drag also delivers the first OnDrag.
    if (GameObject* d = p.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](auto& h) { h.OnDrag(p); });
}

void EventSystem::HandleMove(const UIInputEvent& e) {
    PointerEventData& p = PointerFor(e.pointerId);
    // Touches and mouse buttons other than the left one only exist while pressed.
    if (!p.pressed && e.pointerId != MOUSE_LEFT_ID) {
        ReleasePointer(e.pointerId);
        return;
    }
    p.Reset();
    // Must come before the position is overwritten: going from (100, 50) to (104, 47) gives a
    // delta of (4, -3).
    p.delta = e.position - p.position;
    p.position = e.position;
    UpdateHit(p);
    int id = p.pointerId;
    EnterExit(p, p.pointerCurrentRaycast.get());
    if (!GetPointer(id)) return;
    if (p.pressed) ProcessDrag(p);
}

void EventSystem::HandleUp(const UIInputEvent& e) {
    PointerEventData* found = FindPointer(e.pointerId);
    // An up with no press before it, such as a repeated one, is ignored.
    if (!found || !found->pressed) return;
    PointerEventData& p = *found;
    int id = p.pointerId;
    // A release at a new place is first played as a move, so the hover and the drag are up to
    // date. A press at (0, 0) released at (30, 0) with no move between still begins its drag here,
    // before it is ended below.
    if (!(e.position == p.position)) {
        HandleMove({UIInputEvent::Type::PointerMove, id, e.position, {}, MoveDirection::None});
        if (!GetPointer(id)) return;
    }
    p.Reset();
    p.delta = {};
    UpdateHit(p);
    GameObject* hit = p.pointerCurrentRaycast.get();
    if (GameObject* press = p.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(p); });
    // A click needs the release to resolve to the same object as the press. Pressing one button
    // and releasing over another sends the up to the first and a click to neither.
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (GameObject* press = p.pointerPress.get(); press && press == clickTarget && p.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(p); });
    if (GameObject* d = p.pointerDrag.get(); d && p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d, [&](auto& h) { h.OnEndDrag(p); });
    // Cleared only after the handlers, so they can still read the press and drag state from the
    // event data.
    p.pressed = false;
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    // The left mouse pointer goes on hovering after the release. A touch or another button exits
    // all it was over and gives up its record.
    if (IsMouse(id) && id == MOUSE_LEFT_ID) {
        EnterExit(p, hit);
    } else {
        EnterExit(p, nullptr);
        ReleasePointer(id);
    }
}

// The wheel uses the left mouse record, creating it if needed. It refreshes the hit but sends no
// enter or exit; those wait for the next move or press.
void EventSystem::HandleWheel(const UIInputEvent& e) {
    PointerEventData& p = PointerFor(MOUSE_LEFT_ID);
    p.Reset();
    p.delta = e.position - p.position;
    p.position = e.position;
    UpdateHit(p);
    p.scrollDelta = e.wheel;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p.pointerCurrentRaycast.get(),
                                                    [&](auto& h) { h.OnScroll(p); });
    // The wheel amount belongs to this event alone, so it is zeroed before later events reuse the
    // record.
    if (const PointerEventData* still = GetPointer(MOUSE_LEFT_ID))
        const_cast<PointerEventData*>(still)->scrollDelta = {};
}

void EventSystem::HandleNavigate(MoveDirection dir) {
    if (!m_SendNavigationEvents) return;
    GameObject* sel = mSelected.get();
    // A move with no focus in reach (none, or one behind the open scope) only brings the focus back.
    if (!sel || !sel->activeInHierarchy() || !FocusScope::Admits(sel)) {
        if (FocusScope* scope = FocusScope::Top())
            scope->SelectFirst();
        else if (GameObject* first = m_FirstSelected.get(); first && first->activeInHierarchy())
            SetSelectedGameObject(first);
        return;
    }
    AxisEventData data;
    data.moveDir = dir;
    // Sent to the selected object alone, without bubbling to its parents.
    ExecuteEvents::Execute<IMoveHandler>(sel, [&](auto& h) { h.OnMove(data); });
}

void EventSystem::HandleSubmit() {
    if (!m_SendNavigationEvents) return;
    GameObject* sel = mSelected.get();
    // Unlike a move, a submit with no focus in reach does not bring the focus back; it is ignored.
    if (!sel || !sel->activeInHierarchy() || !FocusScope::Admits(sel)) return;
    BaseEventData data;
    ExecuteEvents::Execute<ISubmitHandler>(sel, [&](auto& h) { h.OnSubmit(data); });
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // A select or deselect handler that selects again would recurse without end.
    if (mSelecting) return;
    if (go == mSelected.get()) return;
    mSelecting = true;
    BaseEventData data;
    if (GameObject* old = mSelected.get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](auto& h) { h.OnDeselect(data); });
    // Changed between the two calls: OnDeselect still sees the old object as selected, and
    // OnSelect sees the new one. A selection asked for inside either is ignored, not postponed.
    mSelected = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [&](auto& h) { h.OnSelect(data); });
    mSelecting = false;
}

void EventSystem::DropAllPointers() {
    // Pressed objects hear the release so that nothing stays stuck pressed.
    std::vector<PointerEventData*> dropped;
    for (auto& p : mPointers) {
        dropped.push_back(p.get());
        mRetired.push_back(std::move(p));
    }
    // Emptied before any handler runs, so GetPointer returns null to interrupted steps such as
    // HandleDown, and they stop. The raw pointers in the local list stay valid because mRetired
    // now owns the records.
    mPointers.clear();
    for (PointerEventData* p : dropped) {
        if (!p->pressed) continue;
        if (GameObject* press = p->pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(*p); });
        if (GameObject* d = p->pointerDrag.get(); d && p->dragging)
            ExecuteEvents::Execute<IEndDragHandler>(d, [&](auto& h) { h.OnEndDrag(*p); });
    }
}

} // namespace Engine
