/*
 * Fades the particle systems below its node by scaling the alpha of their start colours, which
 * Start records before the first Apply.
 */
#include "game/effects/ParticleStartColorFader.h"
#include "engine/base/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Plonkett::Misc {

ParticleStartColorFader::ParticleStartColorFader() {
    RegisterFloatProperty(
        "Ratio", [this] { return m_Ratio; }, [this](float v) { m_Ratio = v; });
}

void ParticleStartColorFader::Start() {
    for (Engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
        mStartColorsByPS[ps] = ps->main.startColor;
    Apply();
}

void ParticleStartColorFader::Update() {
    // The "Ratio" property writes m_Ratio without applying it, so the change is picked up here.
    if (mCurrentRatio != m_Ratio) Apply();
}

void ParticleStartColorFader::SetRatio(float ratio) {
    m_Ratio = ratio;
    Apply();
}

void ParticleStartColorFader::Apply() {
    const float r = Engine::Mathf::Clamp01(m_Ratio);
    // Stores the clamped value so that Update's comparison settles; 1.5 becomes 1.
    m_Ratio = r;
    if (r == mCurrentRatio) return;
    mCurrentRatio = r;
    for (auto& [ps, start] : mStartColorsByPS) {
        Engine::MinMaxGradient& now = ps->main.startColor;
        // Colours only: mode and gradients are left as they are.
        now.color = start.color;
        // Scales the recorded alpha, not the current one, so fades don't add up: 0.8 at ratio 0.5
        // gives 0.4, and ratio 1 restores 0.8.
        now.color.a *= r;
        now.colorMin = start.colorMin;
        now.colorMin.a *= r;
        now.colorMax = start.colorMax;
        now.colorMax.a *= r;
    }
}

} // namespace Plonkett::Misc
