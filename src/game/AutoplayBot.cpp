#include "game/AutoplayBot.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/GameLogic.h"
#include "game/Puck.h"
#include "game/TouchTracker.h"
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
    // The puck closest to this paddle among those heading towards it; else the closest one.
    const Puck* chosen = nullptr;
    float best = 1e9f;
    for (Puck* puck : logic->ActivePucks()) {
        Vector2 p = puck->transform().position();
        Engine::Rigidbody2D* body = puck->Rigidbody();
        Vector2 v = body ? body->velocity() : Vector2::zero();
        const bool coming = (paddleX - p.x) * v.x > 0.0f;
        const float d = std::fabs(paddleX - p.x) + (coming ? 0.0f : 100.0f);
        if (d < best) best = d, chosen = puck;
    }
    float target = chosen ? chosen->transform().position().y : 0.0f;
    if (m_Extremes) target = target >= 0.0f ? 10.0f : -10.0f;
    const float follow =
        m_ReactionTime > 0.0f ? std::min(1.0f, Engine::Time::deltaTime() / m_ReactionTime) : 1.0f;
    return current + (target - current) * follow;
}

void AutoplayBot::Retouch() {
    if (mLifted) {
        Engine::Input::InjectTouchDown(LEFT_FINGER, FingerAt(0.25f, mLeftAim));
        Engine::Input::InjectTouchDown(RIGHT_FINGER, FingerAt(0.75f, mRightAim));
        mLifted = false;
        return;
    }
    mRetouchWait -= Engine::Time::unscaledDeltaTime();
    const TouchTracker* tracker = GameLogic::Instance()->m_TouchTracker;
    if (!tracker || tracker->BothPressed() || mRetouchWait > 0.0f) return;
    Engine::Input::InjectTouchUp(LEFT_FINGER, FingerAt(0.25f, mLeftAim));
    Engine::Input::InjectTouchUp(RIGHT_FINGER, FingerAt(0.75f, mRightAim));
    mLifted = true;
    mRetouchWait = 0.5f;
}

void AutoplayBot::Update() {
    GameLogic* logic = GameLogic::Instance();
    if (!logic || !mHolding) return;
    Retouch();
    if (mLifted) return;
    mLeftAim = Aim(-1e3f, mLeftAim);
    mRightAim = Aim(1e3f, mRightAim);
    Engine::Input::InjectTouchMove(LEFT_FINGER, FingerAt(0.25f, mLeftAim));
    Engine::Input::InjectTouchMove(RIGHT_FINGER, FingerAt(0.75f, mRightAim));
}

} // namespace Plonkett::Game
