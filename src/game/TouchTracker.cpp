/*
 * Gives each touch zone an owner and keeps its position current until that owner lets go.
 * OnPointerDown picks the zone and Take claims it; Update then runs Track, which follows the
 * finger or mouse button and calls Lift once it is gone. Keys, pads and replays write a zone
 * directly through HoldZone and SetReplayZone. PointerId alone says who owns a zone, and its range
 * tells the kind of owner.
 */
#include "game/TouchTracker.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "persistence/ComfortSettings.h"

namespace Plonkett::Game {

void TouchTracker::Clear() {
    mLeftData.Free();
    mRightData.Free();
}

bool TouchTracker::Take(TouchData& zone, const Engine::PointerEventData& e) {
    // A second finger on the same half never steals the zone; a latched zone waits for one.
    if (zone.Pressed() && !zone.Latched()) return false;
    // Must come before the new PointerId is stored, since Latched() looks at the old one.
    zone.TookLatched = zone.Latched();
    zone.PointerId = e.pointerId;
    zone.ScreenPos = e.position;
    zone.DownPos = e.position;
    zone.DownTime = Engine::Time::unscaledTime();
    return true;
}

void TouchTracker::Lift(TouchData& zone) {
    if (!Core::ComfortSettings::HoldToggle()) return zone.Free();
    const float slop = TAP_SLOP * static_cast<float>(Engine::Screen::height());
    const bool tap = Engine::Time::unscaledTime() - zone.DownTime <= TAP_SECONDS &&
                     (zone.ScreenPos - zone.DownPos).sqrMagnitude() <= slop * slop;
    // On a screen 1080 pixels high the slop is 54 pixels. A first touch latches however short it
    // is; a second one of 0.2 seconds and 10 pixels frees the zone, while a longer drag latches it
    // again at its last ScreenPos.
    if (zone.TookLatched && tap) return zone.Free();
    zone.PointerId = LATCHED_POINTER_ID;
    zone.TookLatched = false;
}

void TouchTracker::OnPointerDown(Engine::PointerEventData& e) {
    // NO_TOUCH_ID lies outside the device range and needs its own test: stored as an owner, it
    // would read as a free zone.
    if (mReplayDriven || IsDevicePointer(e.pointerId) || e.pointerId == NO_TOUCH_ID) return;
    Engine::RectTransform* rect = Engine::RectTransform::Of(gameObject());
    Engine::Vector2 local;
    if (!rect || !rect->ScreenPointToLocalPoint(e.position, m_UICamera, local)) return;
    if (e.pointerId == Engine::MOUSE_LEFT_ID && m_MouseHoldsBoth) {
        Take(mLeftData, e);
        Take(mRightData, e);
        return;
    }
    const bool otherHalf = e.pointerId == Engine::MOUSE_RIGHT_ID;
    // At local.x = -2 the left button takes the left zone and the right button the right one.
    Take((local.x < 0.0f) != otherHalf ? mLeftData : mRightData, e);
}

bool TouchTracker::HoldZone(bool right, int devicePointerId, Engine::Vector2 screenPos) {
    TouchData& zone = right ? mRightData : mLeftData;
    if (!IsDevicePointer(devicePointerId) || mReplayDriven) return false;
    // A latched zone counts as owned too, so keys and pads cannot move it until it is freed.
    if (zone.Pressed() && zone.PointerId != devicePointerId) return false;
    zone.PointerId = devicePointerId;
    zone.ScreenPos = screenPos;
    return true;
}

void TouchTracker::ReleaseZone(bool right, int devicePointerId) {
    TouchData& zone = right ? mRightData : mLeftData;
    if (zone.Pressed() && zone.PointerId == devicePointerId) zone.Free();
}

void TouchTracker::SetReplayDriven(bool driven) {
    mReplayDriven = driven;
    // Clearing on both changes keeps a finger's hold out of the replay and the replay's last hold
    // out of live play.
    Clear();
}

void TouchTracker::SetReplayZone(bool right, bool held, float worldY) {
    TouchData& zone = right ? mRightData : mLeftData;
    zone.Free();
    if (!held) return;
    zone.PointerId = REPLAY_POINTER_ID;
    zone.HasWorldY = true;
    zone.WorldY = worldY;
}

void TouchTracker::Track(TouchData& zone) {
    if (!zone.Pressed() || IsDevicePointer(zone.PointerId)) return;
    if (zone.PointerId < 0) {
        // Pointer id -n is mouse button n - 1.
        const int button = -zone.PointerId - 1;
        if (Engine::Input::GetMouseButton(button))
            zone.ScreenPos = Engine::Input::mousePosition();
        else
            Lift(zone);
        return;
    }
    for (const Engine::Touch& t : Engine::Input::touches()) {
        if (t.fingerId != zone.PointerId) continue;
        // A lifted finger is still listed in its last frame; it no longer holds the zone.
        if (t.phase == Engine::TouchPhase::Ended || t.phase == Engine::TouchPhase::Canceled) break;
        zone.ScreenPos = t.position;
        return;
    }
    Lift(zone);
}

void TouchTracker::Update() {
    for (TouchData* zone : mTouchData)
        Track(*zone);
}

} // namespace Plonkett::Game
