// Keys and game pads as fingers: each frame it turns the bound keys, sticks, D-pad and triggers into
// holds of the two touch zones with a paddle height, through the same zones that fingers and the mouse
// use, so the round sees one kind of input. It also tells the zones how the mouse plays in this mode.
#pragma once
#include "engine/scene/Component.h"
#include "game/controls/DeviceZone.h"
#include <array>

namespace Engine {
class Camera;
}

namespace Plonkett::Game {

class TouchTracker;

class DesktopControls : public Engine::Component {
public:
    /// Device pointer ids of the left and right zone.
    static constexpr int LEFT_POINTER = -1001;
    static constexpr int RIGHT_POINTER = -1002;
    /// Stick travel ignored around the centre, and trigger travel that counts as a hold.
    static constexpr float STICK_DEAD_ZONE = 0.25f;
    static constexpr float TRIGGER_HOLD = 0.3f;
    /// Paddle travel used when no level is loaded.
    static constexpr float DEFAULT_TRAVEL = 4.0f;
    /// Half the visible field's height: no key drives a paddle's target beyond it.
    static constexpr float FIELD_HALF_HEIGHT = 5.0f;

    TouchTracker* m_TouchTracker = nullptr;
    /// Converts paddle heights into the screen positions the zones hold; the round's camera when empty.
    Engine::Camera* m_GameCamera = nullptr;

    void Update() override;
    void OnDisable() override;

private:
    struct Side {
        DeviceZone zone;
        /// The zone was taken from us (a panel cleared it): wait for the device to let go first.
        bool waitForRelease = false;
        bool owned = false;
    };
    void StepSide(bool right, const DeviceZone::Drive& drive);
    std::array<Side, 2> mSides;
};

} // namespace Plonkett::Game
