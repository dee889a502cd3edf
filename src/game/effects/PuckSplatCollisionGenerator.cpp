/*
 * Turns a puck's collision into a burst from the effect pool, points through the round controller
 * and a sound, in that order. A missing pool or controller drops only its own response.
 */
#include "game/effects/PuckSplatCollisionGenerator.h"
#include "audio/AudioIds.h"
#include "engine/physics/Collision2D.h"
#include "game/GameLogic.h"
#include "game/Puck.h"
#include "game/effects/PooledFX.h"

namespace Plonkett::Game::Effects {

void PuckSplatCollisionGenerator::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::GameObject* other = collision.gameObject();
    // The struck object may be a child of the puck, so its parents are searched too.
    Puck* puck = other ? other->GetComponentInParent<Puck>(true) : nullptr;
    if (!puck) return;
    if (PooledFX* fx = PooledFX::Instance()) fx->ShowPuckImpact(*puck, m_EffectColor, collision);
    if (m_PointsType != CollisionPointsType::None)
        if (GameLogic* logic = GameLogic::Instance()) logic->ApplyCollisionPoints(m_PointsType);
    switch (m_SoundFX) {
    case PuckSplatSound::None:
        break;
    case PuckSplatSound::Drum:
        AudioIds::Play2D(AudioIds::PuckHitDrum);
        break;
    case PuckSplatSound::Bumper:
        AudioIds::Play2D(AudioIds::PuckHitBumper);
        break;
    // Standard arrives here, and so would a value outside the enum.
    default:
        AudioIds::Play2D(AudioIds::PuckHitStandard);
        break;
    }
}

} // namespace Plonkett::Game::Effects
