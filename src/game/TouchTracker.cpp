#include "game/TouchTracker.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace Plonkett::Game {

void TouchTracker::Clear() {
    mLeftData.Free();
    mRightData.Free();
}

void TouchTracker::OnPointerDown(Engine::PointerEventData& e) {
    Engine::RectTransform* rect = Engine::RectTransform::Of(gameObject());
    Engine::Vector2 local;
    if (!rect || !rect->ScreenPointToLocalPoint(e.position, m_UICamera, local)) return;
    TouchData& zone = local.x < 0.0f ? mLeftData : mRightData;
    if (zone.Pressed()) return; // a second finger on the same half never steals the zone
    zone.PointerId = e.pointerId;
    zone.ScreenPos = e.position;
}

void TouchTracker::Track(TouchData& zone) {
    if (!zone.Pressed()) return;
    if (zone.PointerId < 0) {
        // Pointer id -n is mouse button n - 1.
        const int button = -zone.PointerId - 1;
        if (Engine::Input::GetMouseButton(button))
            zone.ScreenPos = Engine::Input::mousePosition();
        else
            zone.Free();
        return;
    }
    for (const Engine::Touch& t : Engine::Input::touches()) {
        if (t.fingerId != zone.PointerId) continue;
        // A lifted finger is still listed in its last frame; it no longer holds the zone.
        if (t.phase == Engine::TouchPhase::Ended || t.phase == Engine::TouchPhase::Canceled) break;
        zone.ScreenPos = t.position;
        return;
    }
    zone.Free();
}

void TouchTracker::Update() {
    for (TouchData* zone : mTouchData)
        Track(*zone);
}

} // namespace Plonkett::Game
