/*
 * Turns keys and pads into holds of the two touch zones. Each frame Update reads the devices once,
 * DriveOf merges what applies to a side into one Drive, and StepSide advances that side's
 * DeviceZone and passes its target height to TouchTracker as a screen position. What lasts between
 * frames is in mSides: the moving target, whether our pointer id owned the zone, and whether the
 * device must first let go.
 */
#include "game/controls/DesktopControls.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/Paddle.h"
#include "game/TouchTracker.h"
#include "game/controls/ControlBindings.h"
#include "game/controls/InputHints.h"
#include <algorithm>
#include <cmath>

namespace Plonkett::Game {

using Engine::Input;
using Engine::PadAxis;
using Drive = DeviceZone::Drive;

namespace {

float Stick(float v) {
    const float a = std::fabs(v);
    if (a <= DesktopControls::STICK_DEAD_ZONE) return 0.0f;
    // Rescaled so that the speed grows from 0 at the edge of the dead zone instead of jumping:
    // 0.625 gives (0.625 - 0.25) / 0.75 = 0.5, and -0.625 gives -0.5.
    return std::copysign((a - DesktopControls::STICK_DEAD_ZONE) / (1.0f - DesktopControls::STICK_DEAD_ZONE),
                         v);
}

/// Digital moves win over analog ones; holds add up.
void Merge(Drive& into, const Drive& d) {
    into.hold = into.hold || d.hold;
    // Between two moves of the same kind the one merged first stays, so the order of calls is a
    // priority. The test for a move of 0 is needed because Digital sets accelerate even at rest,
    // which would otherwise shut the sticks out.
    if (d.move != 0.0f && (into.move == 0.0f || (d.accelerate && !into.accelerate))) {
        into.move = d.move;
        into.accelerate = d.accelerate;
    }
}

Drive Digital(bool up, bool down, bool hold) {
    // Up and down together cancel to 0, which leaves the side inactive unless hold is set.
    return {hold, (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f), true};
}

Drive KeysOf(const ControlBindings& b, const Engine::InputState& in, bool right) {
    const auto key = [&b, &in](ControlAction a) { return in.GetKey(b.Key(a)); };
    return right ? Digital(key(ControlAction::RightUp), key(ControlAction::RightDown),
                           key(ControlAction::RightHold))
                 : Digital(key(ControlAction::LeftUp), key(ControlAction::LeftDown),
                           key(ControlAction::LeftHold));
}

/// One pad's drive of a side: its stick and buttons for that side.
Drive PadSide(const ControlBindings& b, int pad, bool right) {
    const auto button = [&b, pad](ControlAction a) { return Input::GetPadButton(pad, b.Pad(a)); };
    Drive d = right ? Digital(button(ControlAction::RightUp), button(ControlAction::RightDown),
                              button(ControlAction::RightHold))
                    : Digital(button(ControlAction::LeftUp), button(ControlAction::LeftDown),
                              button(ControlAction::LeftHold));
    d.hold = d.hold || Input::GetPadAxis(pad, right ? PadAxis::RightTrigger : PadAxis::LeftTrigger) >=
                           DesktopControls::TRIGGER_HOLD;
    Merge(d, {false, Stick(Input::GetPadAxis(pad, right ? PadAxis::RightY : PadAxis::LeftY)), false});
    return d;
}

/// The keys and pads as read once in a frame, for both sides.
struct Devices {
    std::array<Drive, 2> keys;
    int pads[Engine::MAX_PADS];
    int count = 0;
    bool versus = false;
};

Devices ReadDevices(const ControlBindings& b) {
    Devices dev;
    dev.versus = GameLogic::CurrentGameMode() == GameMode::LeftVsRight;
    // The frame's state once for all six keys, rather than a look-up of the input system per key.
    const Engine::InputState& in = Input::state();
    dev.keys = {KeysOf(b, in, false), KeysOf(b, in, true)};
    // Most desktops have no pad: one count spares polling every slot.
    if (in.padCount() > 0)
        for (int p = 0; p < Engine::MAX_PADS; ++p)
            if (in.padConnected(p)) dev.pads[dev.count++] = p;
    return dev;
}

Drive DriveOf(const ControlBindings& b, const Devices& dev, bool right) {
    Drive d = dev.keys[right ? 1 : 0];
    // With the default keys, W moves the left paddle as its own key and the right one as a
    // borrowed key. A side's own keys come first, so W together with Down still sends the paddles
    // apart.
    if (b.oneHand && !dev.versus) Merge(d, dev.keys[right ? 0 : 1]);
    if (dev.versus && dev.count >= 2) {
        // Two players, two pads: the first pad is the left player's, the second the right's, and
        // either stick, pair of buttons or trigger of a pad drives its player's paddle.
        const int pad = dev.pads[right ? 1 : 0];
        Merge(d, PadSide(b, pad, false));
        Merge(d, PadSide(b, pad, true));
    } else {
        for (int i = 0; i < dev.count; ++i)
            Merge(d, PadSide(b, dev.pads[i], right));
    }
    return d;
}

} // namespace

void DesktopControls::StepSide(bool right, const Drive& drive) {
    Side& side = mSides[right ? 1 : 0];
    const int id = right ? RIGHT_POINTER : LEFT_POINTER;
    GameLogic* logic = GameLogic::Instance();
    GameLevel* level = logic ? logic->CurrentLevelData() : nullptr;
    Paddle* paddle = level ? (right ? level->RightPaddle : level->LeftPaddle) : nullptr;
    const float travel = paddle ? std::min(paddle->m_TravelLimit, FIELD_HALF_HEIGHT) : DEFAULT_TRAVEL;
    const float paddleY = paddle ? paddle->transform().position().y : 0.0f;
    const float paddleX = paddle ? paddle->transform().position().x : (right ? 1.0f : -1.0f);

    const bool stillOurs = m_TouchTracker->IsHeldBy(right, id);
    // The zone was freed since the last frame, as TouchTracker's Clear and SetReplayDriven do.
    // Without the wait, a key still held down would grab it back at once.
    if (side.owned && !stillOurs) {
        side.zone.Release();
        side.waitForRelease = true;
    }
    if (side.waitForRelease && !drive.Active()) side.waitForRelease = false;
    // A key held at 60 frames a second starts at speed 4 and gains 48 / 60 = 0.8 a frame, so it
    // reaches 16 after 15 more frames.
    side.zone.Step(Engine::Time::deltaTime(), side.waitForRelease ? Drive{} : drive, paddleY, -travel,
                   travel);

    Engine::Camera* camera = m_GameCamera ? m_GameCamera : (logic ? logic->GameCamera() : nullptr);
    if (side.zone.held() && camera) {
        const Engine::Vector3 screen = camera->WorldToScreenPoint({paddleX, side.zone.target(), 0.0f});
        // Fails while a finger, the mouse or a latch owns the zone. The target keeps moving and
        // the claim is repeated each frame, so a key still held gets the zone once it is free.
        side.owned = m_TouchTracker->HoldZone(right, id, {screen.x, screen.y});
    } else {
        if (side.owned) m_TouchTracker->ReleaseZone(right, id);
        side.owned = false;
    }
}

void DesktopControls::Update() {
    InputHints::Observe();
    if (!m_TouchTracker) return;
    m_TouchTracker->m_MouseHoldsBoth = GameLogic::CurrentGameMode() != GameMode::LeftVsRight;
    const ControlBindings& b = ControlBindings::Current();
    const Devices dev = ReadDevices(b);
    StepSide(false, DriveOf(b, dev, false));
    StepSide(true, DriveOf(b, dev, true));
}

void DesktopControls::OnDisable() {
    for (int right = 0; right < 2; ++right) {
        Side& side = mSides[static_cast<size_t>(right)];
        // With no further Update to run down the grace time, the zone has to be released here at
        // once; resetting the side also drops its speed and any wait.
        if (side.owned && m_TouchTracker)
            m_TouchTracker->ReleaseZone(right != 0, right ? RIGHT_POINTER : LEFT_POINTER);
        side = Side{};
    }
}

} // namespace Plonkett::Game
