#include "game/effects/MultiColoredParticles.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"

namespace Plonkett::Game::Effects {

namespace {
void Paint(const std::vector<Engine::ParticleSystem*>& systems, Engine::Light2D* light, Engine::Color color) {
    for (Engine::ParticleSystem* ps : systems) {
        if (!ps) continue;
        // Mode and colour only: the gradients stay as they are, so a shown effect allocates nothing.
        ps->main.startColor.mode = Engine::MinMaxGradient::Mode::Color;
        ps->main.startColor.color = color;
    }
    if (light) light->SetColor(color);
}
} // namespace

void MultiColoredParticles::Init(Engine::Color primary, Engine::Color secondary) {
    Paint(m_PrimaryColored, m_PrimaryLight, primary);
    Paint(m_SecondaryColored, m_SecondaryLight, secondary);
}

} // namespace Plonkett::Game::Effects
