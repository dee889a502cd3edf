#include "game/effects/LightFlashCurve.h"
#include "engine/base/Time.h"
#include "engine/render/Light2D.h"
#include "game/GameLogic.h"
#include "persistence/ComfortSettings.h"
#include <algorithm>

namespace Plonkett::Game::Effects {

void LightFlashCurve::Awake() {
    if (m_MaxIntensity <= 0.0f && m_Light) m_MaxIntensity = m_Light->intensity();
}

void LightFlashCurve::OnEnable() {
    mTimer = 0.0f;
    Apply();
}

void LightFlashCurve::Update() {
    const GameLogic* logic = GameLogic::Instance();
    if (logic && !logic->IsAnimating()) return;
    mTimer += Engine::Time::deltaTime();
    Apply();
}

void LightFlashCurve::Apply() {
    if (!m_Light) return;
    // With reduced motion the flash never lights up.
    const float intensity = Core::ComfortSettings::ReduceMotion()
                                ? 0.0f
                                : std::max(0.0f, m_Curve.Evaluate(mTimer) * m_MaxIntensity);
    // Past its last key the curve holds that key's value: a light already showing it needs nothing.
    if (m_Light->intensity() == intensity && m_Light->enabled() == (intensity > 0.0f)) return;
    m_Light->SetIntensity(intensity);
    m_Light->SetEnabled(intensity > 0.0f);
}

} // namespace Plonkett::Game::Effects
