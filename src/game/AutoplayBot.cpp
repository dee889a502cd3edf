#include "game/AutoplayBot.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/Paddle.h"
#include "game/Puck.h"
#include <algorithm>
#include <cmath>

namespace Plonkett::Game {

using Engine::Vector2;

namespace {
Vector2 FingerAt(float screenXFraction, float worldY) {
    GameLogic* logic = GameLogic::Instance();
    float y = Engine::Screen::height() * 0.5f;
    if (logic && logic->GameCamera()) y = logic->GameCamera()->WorldToScreenPoint({0, worldY, 0}).y;
    return {Engine::Screen::width() * screenXFraction, y};
}
} // namespace

void AutoplayBot::Start() {
    Engine::Input::InjectTouchDown(LEFT_FINGER, FingerAt(0.25f, 0.0f));
    Engine::Input::InjectTouchDown(RIGHT_FINGER, FingerAt(0.75f, 0.0f));
    mHolding = true;
}

void AutoplayBot::OnDisable() {
    if (!mHolding) return;
    Engine::Input::InjectTouchUp(LEFT_FINGER, FingerAt(0.25f, mLeftAim));
    Engine::Input::InjectTouchUp(RIGHT_FINGER, FingerAt(0.75f, mRightAim));
    mHolding = false;
}

float AutoplayBot::Aim(float paddleX, float current) {
    GameLogic* logic = GameLogic::Instance();
    if (!logic) return current;
    // The most urgent puck: the one that reaches this paddle's line soonest; with none heading this
    // way, the closest one.
    const Puck* chosen = nullptr;
    float best = 1e9f;
    for (Puck* puck : logic->ActivePucks()) {
        Vector2 p = puck->transform().position();
        Engine::Rigidbody2D* body = puck->Rigidbody();
        Vector2 v = body ? body->velocity() : Vector2::zero();
        const bool coming = (paddleX - p.x) * v.x > 0.0f;
        const float urgency = coming ? (paddleX - p.x) / v.x : 1e4f + std::fabs(paddleX - p.x);
        if (urgency < best) best = urgency, chosen = puck;
    }
    float target = chosen ? chosen->transform().position().y : 0.0f;
    if (m_Extremes) target = target >= 0.0f ? 10.0f : -10.0f;
    const float follow =
        m_ReactionTime > 0.0f ? std::min(1.0f, Engine::Time::deltaTime() / m_ReactionTime) : 1.0f;
    return current + (target - current) * follow;
}

void AutoplayBot::Update() {
    GameLogic* logic = GameLogic::Instance();
    if (!logic || !mHolding) return;
    const GameLevel* level = logic->CurrentLevelData();
    const float leftX = level && level->LeftPaddle ? level->LeftPaddle->transform().position().x : -8.0f;
    const float rightX = level && level->RightPaddle ? level->RightPaddle->transform().position().x : 8.0f;
    mLeftAim = Aim(leftX, mLeftAim);
    mRightAim = Aim(rightX, mRightAim);
    Engine::Input::InjectTouchMove(LEFT_FINGER, FingerAt(0.25f, mLeftAim));
    Engine::Input::InjectTouchMove(RIGHT_FINGER, FingerAt(0.75f, mRightAim));
}

} // namespace Plonkett::Game
