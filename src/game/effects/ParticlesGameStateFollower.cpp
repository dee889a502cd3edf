#include "game/effects/ParticlesGameStateFollower.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"

namespace Plonkett::Game::Utils {

void ParticlesGameStateFollower::Start() {
    if (!m_Particles) m_Particles = GetComponent<Engine::ParticleSystem>();
    const GameLogic* logic = GameLogic::Instance();
    Apply(logic && logic->IsAnimating());
}

void ParticlesGameStateFollower::Update() {
    if (const GameLogic* logic = GameLogic::Instance()) {
        if (logic->IsAnimating() != mMoving) Apply(logic->IsAnimating());
    } else if (mMoving) {
        Apply(false);
    }
}

void ParticlesGameStateFollower::Apply(bool moving) {
    mMoving = moving;
    if (!m_Particles) return;
    // m_Particles and the systems below it; resuming plays only what was paused: a one-shot that has
    // finished is not started again.
    m_Particles->gameObject()->ForEachInChildren<Engine::ParticleSystem>(
        [moving](Engine::ParticleSystem& ps) {
            if (!moving)
                ps.Pause(false);
            else if (ps.isPaused())
                ps.Play(false);
        },
        true);
}

} // namespace Plonkett::Game::Utils
