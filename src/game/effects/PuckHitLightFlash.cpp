/*
 * Lights up on a puck's collision and fades by a curve. Awake stores the light's intensity as the
 * peak and darkens it, a collision restarts the timer, and Update dims the light until the curve
 * reaches 0. The light's enabled flag doubles as the mark of a running flash.
 */
#include "game/effects/PuckHitLightFlash.h"
#include "engine/base/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Light2D.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "game/Puck.h"
#include "persistence/ComfortSettings.h"

namespace Plonkett::Game::Effects {

void PuckHitLightFlash::Awake() {
    if (!m_Light) return;
    // Must be read before the next line sets it to 0, or every flash would be multiplied by 0.
    mDefaultIntesity = m_Light->intensity();
    m_Light->SetIntensity(0.0f);
    m_Light->SetEnabled(false);
}

void PuckHitLightFlash::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::GameObject* other = collision.gameObject();
    if (!m_Light || !other || !other->GetComponentInParent<Puck>(true)) return;
    // A player who asked for less flashing sees the hit by its burst and hears it; the light stays off.
    if (Core::ComfortSettings::ReduceMotion()) return;
    mTimer = 0.0f;
    m_Light->SetIntensity(mDefaultIntesity * m_FlashCurve.Evaluate(0.0f));
    m_Light->SetEnabled(true);
}

void PuckHitLightFlash::Update() {
    const GameLogic* logic = GameLogic::Instance();
    if (!m_Light || !logic || !logic->IsAnimating() || !m_Light->enabled()) return;
    mTimer += Engine::Time::deltaTime();
    // A stored intensity of 2 and a curve value of 0.5 give 1.
    const float intensity = mDefaultIntesity * m_FlashCurve.Evaluate(mTimer);
    if (intensity <= 0.0f) {
        m_Light->SetIntensity(0.0f);
        m_Light->SetEnabled(false);
    } else {
        m_Light->SetIntensity(intensity);
    }
}

} // namespace Plonkett::Game::Effects
