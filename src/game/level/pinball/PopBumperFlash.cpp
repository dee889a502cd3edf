/*
 * A puck's hit restarts a timer, and the cap's colour is read from a curve over that timer until
 * the curve reaches zero. The hit also passes the bumper's position to the table's lamps, which
 * run their own pulse. Update only moves the timer on, and without a round controller it runs
 * freely.
 */
#include "game/level/pinball/PopBumperFlash.h"
#include "engine/base/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "game/Puck.h"
#include "game/level/pinball/TableLights.h"
#include "persistence/ComfortSettings.h"
#include <algorithm>

namespace Plonkett::Game::Level::Pinball {

void PopBumperFlash::Awake() {
    if (m_Cap) mRestColor = m_Cap->color();
}

void PopBumperFlash::Start() {
    if (!m_Table) m_Table = gameObject()->GetComponentInParent<TableLights>(true);
}

void PopBumperFlash::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::GameObject* other = collision.gameObject();
    if (!other || !other->GetComponentInParent<Puck>(true)) return;
    // With reduced motion neither the cap nor the lamps around it flash.
    if (Core::ComfortSettings::ReduceMotion()) return;
    mTimer = 0.0f;
    mFlashing = true;
    Apply();
    if (TableLights* table = m_Table.get()) table->FlashNear(transform().position());
}

void PopBumperFlash::Update() {
    const GameLogic* logic = GameLogic::Instance();
    if (!mFlashing || (logic && !logic->IsAnimating())) return;
    mTimer += Engine::Time::deltaTime();
    Apply();
}

void PopBumperFlash::Apply() {
    const float level = std::clamp(m_FlashCurve.Evaluate(mTimer), 0.0f, 1.0f);
    // The timer check keeps a curve that starts at 0 from ending the flash in the very call that
    // starts it. Once ended, the blend is 0, so the cap lands exactly on its resting colour.
    if (level <= 0.0f && mTimer > 0.0f) mFlashing = false;
    if (m_Cap) m_Cap->SetColor(Engine::Color::Lerp(mRestColor, m_FlashColor, mFlashing ? level : 0.0f));
}

} // namespace Plonkett::Game::Level::Pinball
