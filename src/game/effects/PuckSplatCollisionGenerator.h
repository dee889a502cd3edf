// On a solid surface: when the puck hits it, the surface splashes, scores for the round and sounds.
#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/CollisionPointsType.h"

namespace Plonkett::Game::Effects {

class PuckSplatCollisionGenerator : public Engine::Component {
public:
    enum class PuckSplatSound { None = 0, Standard = 1, Drum = 2, Bumper = 3 };

    /// Secondary colour of the impact burst.
    Engine::Color m_EffectColor = Engine::Color::white();
    CollisionPointsType m_PointsType = CollisionPointsType::Normal;
    PuckSplatSound m_SoundFX = PuckSplatSound::Standard;

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

} // namespace Plonkett::Game::Effects
