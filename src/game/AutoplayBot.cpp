/*
 * Plays a round by injecting two touches, one per paddle, through the engine's input. Update puts
 * both fingers down once a GameLogic exists and no curtain shows; from the next frame on it works
 * out an aim for each paddle and moves the fingers there. Each side keeps its aim as a world
 * height in its Side, which moving, lifting and pressing again read and FingerPlacer turns into
 * pixels. Start has to run before the player skill aims, because it creates the fingers that skill
 * steps.
 */
#include "game/AutoplayBot.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/Paddle.h"
#include "game/Puck.h"
#include "game/PuckPathPredictor.h"
#include "game/TouchTracker.h"
#include "game/obstacles/GameObstacleAbstract.h"
#include "game/obstacles/GameObstacleManager.h"
#include "game/states/State_StartAwaitingReady.h"
#include "ui/LoadingOverlay.h"
#include <algorithm>
#include <cmath>

namespace Plonkett::Game {

using Engine::Vector2;

namespace {
// Where the fingers go on the glass this frame: the screen and the game camera's map are read once
// for both fingers rather than per finger.
class FingerPlacer {
public:
    FingerPlacer() : mWidth(Engine::Screen::width()), mHeight(Engine::Screen::height()) {
        GameLogic* logic = GameLogic::Instance();
        if (logic && logic->GameCamera()) mToScreen = &logic->GameCamera()->maps().worldToScreen;
    }
    // Only the height goes through the camera's map; x is a plain share of the width, so 0.25 on a
    // 1920 pixel screen is 480. Without a camera the finger rests at mid-height whatever worldY
    // says.
    Vector2 At(float screenXFraction, float worldY) const {
        const float y = mToScreen ? mToScreen->Apply(Vector2{0.0f, worldY}).y : mHeight * 0.5f;
        // A finger stays on the glass, also when it aims past the walls.
        const float top = static_cast<float>(mHeight) - 1.0f;
        // The inner max keeps the upper bound at or above the lower one, which std::clamp requires
        // even for a screen height of 0 or 1.
        return {mWidth * screenXFraction, std::clamp(y, 1.0f, std::max(1.0f, top))};
    }

private:
    int mWidth, mHeight;
    const Engine::Affine2* mToScreen = nullptr;
};

} // namespace

// The lookup runs again only when the side is given a different paddle, as after a level change. A
// paddle without a collider is remembered as null too, and Aim then falls back to fixed sizes.
Engine::Collider2D* AutoplayBot::Box(const Paddle* paddle, Side& side) {
    if (side.paddle.get() != paddle) {
        side.paddle = paddle;
        side.box = paddle->GetComponent<Engine::Collider2D>();
    }
    return side.box.get();
}

void AutoplayBot::Start() {
    mDice.seed(Engine::Random::NextUInt());
    mLeft.finger = std::make_unique<PlayerFinger>(mDice);
    mRight.finger = std::make_unique<PlayerFinger>(mDice);
}

namespace {
/// Obstacle pieces stay within this distance of the centre line (a margin over the levels' 4 units).
constexpr float OBSTACLE_REACH_X = 4.6f;

// Only x is tested, so a puck at x = -4.5 counts at any height, while one at 4.6 does not.
bool AmongObstaclePieces(GameLogic* logic, Vector2 puck) {
    const GameObstacleManager* manager = logic->Obstacles();
    const Obstacles::GameObstacleAbstract* current = manager ? manager->CurrentObstacle() : nullptr;
    return current && current->State() != Obstacles::GameObstacleState::Disabled &&
           std::fabs(puck.x) < OBSTACLE_REACH_X;
}
} // namespace

float AutoplayBot::PlayerAim(Side& side, float target, bool insideObstacle) {
    side.aim = side.finger->Step(Engine::Time::deltaTime(), {target, insideObstacle});
    return side.aim;
}

void AutoplayBot::Press() {
    const FingerPlacer fingers;
    for (Side* side : {&mLeft, &mRight})
        if (side->finger) side->finger->Place(0.0f);
    Engine::Input::InjectTouchDown(LEFT_FINGER, fingers.At(0.25f, 0.0f));
    Engine::Input::InjectTouchDown(RIGHT_FINGER, fingers.At(0.75f, 0.0f));
    mHolding = true;
}

void AutoplayBot::OnDisable() {
    Release();
}

// Fingers that Retouch has already lifted get no second touch-up. Clearing both flags lets a later
// Update press afresh.
void AutoplayBot::Release() {
    if (!mHolding) return;
    if (!mLifted) LiftFingers();
    mHolding = false;
    mLifted = false;
}

void AutoplayBot::LiftFingers() {
    const FingerPlacer fingers;
    Engine::Input::InjectTouchUp(LEFT_FINGER, fingers.At(0.25f, mLeft.aim));
    Engine::Input::InjectTouchUp(RIGHT_FINGER, fingers.At(0.75f, mRight.aim));
}

// Lifting and pressing again take two frames: one call lifts, the next puts the fingers down at
// the same aims. Update must have checked that GameLogic exists, since it is used here without a
// test.
void AutoplayBot::Retouch() {
    if (mLifted) {
        const FingerPlacer fingers;
        Engine::Input::InjectTouchDown(LEFT_FINGER, fingers.At(0.25f, mLeft.aim));
        Engine::Input::InjectTouchDown(RIGHT_FINGER, fingers.At(0.75f, mRight.aim));
        mLifted = false;
        return;
    }
    // Unscaled time keeps the wait running while game time is slowed or stopped.
    mRetouchWait -= Engine::Time::unscaledDeltaTime();
    GameLogic* logic = GameLogic::Instance();
    const TouchTracker* tracker = logic->m_TouchTracker;
    if (!tracker || tracker->BothPressed() || mRetouchWait > 0.0f) return;
    // Only where the zones wait for fingers: pressed on a panel, a finger would tap its buttons.
    const auto* machine = logic->m_StateMachine;
    if (!machine || !dynamic_cast<const State_StartAwaitingReady*>(machine->CurrentState())) return;
    LiftFingers();
    mLifted = true;
    mRetouchWait = 0.5f;
}

// Takes three draws whichever way it goes: side, blunder or not, size. For Medium and a half
// height of 0.8, an everyday error is at most 0.4 and a blunder lies between 1.2 and 2.0.
float AutoplayBot::DrawError(float halfHeight) {
    auto unit = [this] {
        return static_cast<float>(mDice() - mDice.min()) / static_cast<float>(mDice.max() - mDice.min());
    };
    const BotSkillTuning tuning = TuningFor(m_Skill);
    const float side = unit() < 0.5f ? -1.0f : 1.0f;
    if (unit() < tuning.blunderChance) return side * (1.5f + unit()) * halfHeight;
    return side * unit() * tuning.aimError * halfHeight;
}

float AutoplayBot::Aim(const Paddle* paddle, Side& side) {
    GameLogic* logic = GameLogic::Instance();
    if (!logic || !paddle) return side.aim;
    const BotSkillTuning tuning = TuningFor(m_Skill);
    const float paddleX = paddle->transform().position().x;
    // The half width every frame (the same while the paddle only moves up and down), the half height
    // only when a new approach draws its error.
    const Engine::Collider2D* box = Box(paddle, side);
    const float halfWidth = box ? box->halfWidth() : 0.15f;
    const float wallY = logic->CurrentLevelData() ? logic->CurrentLevelData()->m_WallInnerY : 4.6f;
    // The most urgent puck: the one that crosses this paddle's line soonest; else the nearest one.
    const Puck* chosen = nullptr;
    float bestTime = 1e9f, bestDistance = 1e9f, target = 0.0f;
    bool coming = false, inside = false;
    const bool player = m_Skill == BotSkill::Player;
    for (Puck* puck : logic->ActivePucks()) {
        const Vector2 p = puck->transform().position();
        Engine::Rigidbody2D* body = puck->Rigidbody();
        const Vector2 v = body ? body->velocity() : Vector2::zero();
        const float radius = puck->Radius();
        // Where the puck's centre is when it touches the paddle's inner face: with the paddle at
        // -7, half width 0.15 and radius 0.25 the line is at -6.6, and at +6.6 for a paddle at 7.
        const float lineX = paddleX - std::copysign(halfWidth + radius, paddleX);
        const PuckCrossing crossing = PredictCrossing(p, v, lineX, wallY - radius);
        if (crossing.coming) {
            // The first coming puck replaces any nearest one chosen before it, and from then on
            // the distance branch is closed.
            if (crossing.time < bestTime) {
                bestTime = crossing.time, chosen = puck, coming = true;
                target = tuning.predicts || player ? crossing.y : p.y;
                inside = player && AmongObstaclePieces(logic, p);
            }
        } else if (!coming && std::fabs(paddleX - p.x) < bestDistance) {
            bestDistance = std::fabs(paddleX - p.x), chosen = puck;
            target = p.y * 0.5f; // waits between the puck's height and the centre
            inside = player && AmongObstaclePieces(logic, p);
        }
    }
    // The player skill leaves here, so the drawn error, the extreme mode and the follow step below
    // do not apply to it.
    if (player) return PlayerAim(side, target, inside);
    // One error is drawn per approach and kept while the same puck is coming; a new draw every
    // frame would make the paddle tremble. Once nothing is coming, approaching is cleared, so the
    // same puck draws again on its return.
    if (coming && (chosen != side.approaching)) side.error = DrawError(box ? box->bounds().extents.y : 1.0f);
    side.approaching = coming ? chosen : nullptr;
    target += side.error;
    if (m_Extremes) target = target >= 0.0f ? 10.0f : -10.0f;
    // Medium at 60 frames a second closes about a sixth of the gap each frame (0.0167 / 0.1). The
    // cap at 1 stops a long frame from overshooting, and a reaction time of 0 skips the division.
    const float follow =
        tuning.reactionTime > 0.0f ? std::min(1.0f, Engine::Time::deltaTime() / tuning.reactionTime) : 1.0f;
    side.aim += (target - side.aim) * follow;
    return side.aim;
}

void AutoplayBot::Update() {
    GameLogic* logic = GameLogic::Instance();
    if (!mHolding) {
        // A finger put down on the curtains would never reach the touch zones beneath.
        const UI::LoadingOverlay* overlay = UI::LoadingOverlay::Instance();
        if (logic && !(overlay && overlay->CurtainsShown())) Press();
        return;
    }
    if (!logic) {
        Release();
        return;
    }
    Retouch();
    // No moves are sent while the fingers are up; they go down again on the next frame.
    if (mLifted) return;
    GameLevel* level = logic->CurrentLevelData();
    // Without a level the paddle is null and Aim leaves the side's aim as it was.
    Aim(level ? level->LeftPaddle : nullptr, mLeft);
    Aim(level ? level->RightPaddle : nullptr, mRight);
    const FingerPlacer fingers;
    Engine::Input::InjectTouchMove(LEFT_FINGER, fingers.At(0.25f, mLeft.aim));
    Engine::Input::InjectTouchMove(RIGHT_FINGER, fingers.At(0.75f, mRight.aim));
}

} // namespace Plonkett::Game
