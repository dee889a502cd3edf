// Splits the playing field into a left and a right touch zone and follows the one pointer that owns
// each zone. Its rectangle covers the field with the pivot on the centre line, so local x < 0 is left.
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

    class TouchData {
    public:
        int PointerId = NO_TOUCH_ID;
        /// Screen pixels; zero while free.
        Engine::Vector2 ScreenPos;
        bool Pressed() const { return PointerId != NO_TOUCH_ID; }
        void Free() {
            PointerId = NO_TOUCH_ID;
            ScreenPos = Engine::Vector2::zero();
        }
    };

    /// Camera of the user-interface canvas, for converting pointer positions.
    const Engine::Camera* m_UICamera = nullptr;

    bool LeftPressed() const { return mLeftData.Pressed(); }
    bool RightPressed() const { return mRightData.Pressed(); }
    bool BothPressed() const { return LeftPressed() && RightPressed(); }
    Engine::Vector2 LeftPosition() const { return mLeftData.ScreenPos; }
    Engine::Vector2 RightPosition() const { return mRightData.ScreenPos; }
    /// Frees both zones (a modal panel takes over the screen).
    void Clear();

    void OnPointerDown(Engine::PointerEventData& e) override;
    void Update() override;

private:
    static void Track(TouchData& zone);
    TouchData mLeftData;
    TouchData mRightData;
    std::array<TouchData*, 2> mTouchData{&mLeftData, &mRightData};
};

} // namespace Plonkett::Game
