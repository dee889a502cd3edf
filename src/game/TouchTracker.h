// Splits the playing field into a left and a right touch zone and follows the one pointer that owns
// each zone. Its rectangle covers the field with the pivot on the centre line, so local x < 0 is left.
// With the comfort choice "tap to hold", a lifted pointer leaves its zone held where it was (latched);
// a tap on a latched zone frees it, while a drag there moves it and leaves it latched again.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include <array>

namespace Engine {
class Camera;
}

namespace Plonkett::Game {

class TouchTracker : public Engine::Component, public Engine::IPointerDownHandler {
public:
    static constexpr int NO_TOUCH_ID = -10000;
    /// Pointer ids of devices that hold a zone through HoldZone (keys, pads): -1000 and below, above
    /// NO_TOUCH_ID. The per-frame walk leaves them alone; their device releases them.
    static constexpr int DEVICE_POINTER_ID = -1000;
    static bool IsDevicePointer(int id) { return id <= DEVICE_POINTER_ID && id > NO_TOUCH_ID; }
    /// Owner of a zone latched by tap to hold (in the device range, so the per-frame walk keeps it).
    static constexpr int LATCHED_POINTER_ID = -9000;
    /// A touch this short (real seconds) that moved less than TAP_SLOP of the screen's height is a tap.
    static constexpr float TAP_SECONDS = 0.35f;
    static constexpr float TAP_SLOP = 0.05f;

    class TouchData {
    public:
        int PointerId = NO_TOUCH_ID;
        /// Screen pixels; zero while free.
        Engine::Vector2 ScreenPos;
        /// Where and when (real seconds) the owning pointer went down, and whether it took a latched zone.
        Engine::Vector2 DownPos;
        float DownTime = 0.0f;
        bool TookLatched = false;
        /// A replay gives the paddle's height in world units instead of a screen position.
        bool HasWorldY = false;
        float WorldY = 0.0f;
        bool Pressed() const { return PointerId != NO_TOUCH_ID; }
        bool Latched() const { return PointerId == LATCHED_POINTER_ID; }
        void Free() {
            PointerId = NO_TOUCH_ID;
            ScreenPos = Engine::Vector2::zero();
            TookLatched = false;
            HasWorldY = false;
        }
    };

    /// Camera of the user-interface canvas, for converting pointer positions.
    const Engine::Camera* m_UICamera = nullptr;
    /// The left mouse button holds both zones wherever it is pressed (one player works both paddles
    /// with one pointer); otherwise it holds the half it is on. The right button holds the other half.
    bool m_MouseHoldsBoth = false;

    bool LeftPressed() const { return mLeftData.Pressed(); }
    bool RightPressed() const { return mRightData.Pressed(); }
    bool BothPressed() const { return LeftPressed() && RightPressed(); }
    /// The zone is held by tap to hold, with no pointer on it.
    bool LeftLatched() const { return mLeftData.Latched(); }
    bool RightLatched() const { return mRightData.Latched(); }
    Engine::Vector2 LeftPosition() const { return mLeftData.ScreenPos; }
    Engine::Vector2 RightPosition() const { return mRightData.ScreenPos; }
    /// Frees both zones (a modal panel takes over the screen).
    void Clear();
    /// A device pointer takes the zone if it is free, or moves it if it owns it already; false when
    /// another pointer owns the zone.
    bool HoldZone(bool right, int devicePointerId, Engine::Vector2 screenPos);
    bool IsHeldBy(bool right, int pointerId) const {
        return (right ? mRightData : mLeftData).PointerId == pointerId;
    }
    /// Frees the zone if this device pointer owns it.
    void ReleaseZone(bool right, int devicePointerId);

    /// The pointer id a replay holds its zones with.
    static constexpr int REPLAY_POINTER_ID = DEVICE_POINTER_ID - 99;
    /// While set, fingers, the mouse and devices reach no zone: only SetReplayZone moves them.
    void SetReplayDriven(bool driven);
    bool replayDriven() const { return mReplayDriven; }
    /// Holds the zone at a world height for this frame, or frees it.
    void SetReplayZone(bool right, bool held, float worldY);
    /// The world height a replay gave the zone, or null when it follows a screen position.
    const float* WorldHeight(bool right) const {
        const TouchData& zone = right ? mRightData : mLeftData;
        return zone.HasWorldY && zone.Pressed() ? &zone.WorldY : nullptr;
    }

    void OnPointerDown(Engine::PointerEventData& e) override;
    void Update() override;

private:
    static void Track(TouchData& zone);
    /// The owning pointer lifted: frees the zone, or with tap to hold latches it (a tap frees a latched one).
    static void Lift(TouchData& zone);
    static bool Take(TouchData& zone, const Engine::PointerEventData& e);
    TouchData mLeftData;
    TouchData mRightData;
    bool mReplayDriven = false;
    std::array<TouchData*, 2> mTouchData{&mLeftData, &mRightData};
};

} // namespace Plonkett::Game
