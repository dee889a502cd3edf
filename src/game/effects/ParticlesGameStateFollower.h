// Pauses a particle system (with its child systems) while the round stands still and resumes it when
// the round animates again; particles freeze where they are. Without a round controller it stays paused.
#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class ParticleSystem;
}

namespace Plonkett::Game::Utils {

class ParticlesGameStateFollower : public Engine::Component {
public:
    /// When missing, the system on this node.
    Engine::ParticleSystem* m_Particles = nullptr;

    void Start() override;
    void Update() override;

    bool moving() const { return mMoving; }

private:
    void Apply(bool moving);
    bool mMoving = false;
};

} // namespace Plonkett::Game::Utils
