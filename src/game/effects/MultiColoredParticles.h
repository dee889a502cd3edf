// On an effect template: recolours the effect's parts when it is shown, the primary parts with the
// puck's colour and the secondary parts with the colour of what was hit.
#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include <vector>

namespace Engine {
class Light2D;
class ParticleSystem;
} // namespace Engine

namespace Plonkett::Game::Effects {

class MultiColoredParticles : public Engine::Component {
public:
    std::vector<Engine::ParticleSystem*> m_PrimaryColored;
    std::vector<Engine::ParticleSystem*> m_SecondaryColored;
    /// Optional.
    Engine::Light2D* m_PrimaryLight = nullptr;
    /// Optional.
    Engine::Light2D* m_SecondaryLight = nullptr;

    /// Sets the start colour of each listed system (a constant colour) and the lights' colours.
    void Init(Engine::Color primary, Engine::Color secondary);
};

} // namespace Plonkett::Game::Effects
