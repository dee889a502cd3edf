#include "game/effects/PuckSplatCollisionGenerator.h"
#include "engine/physics/Collision2D.h"
#include "game/GameLogic.h"
#include "game/Puck.h"

namespace Plonkett::Game::Effects {

void PuckSplatCollisionGenerator::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::GameObject* other = collision.gameObject();
    Puck* puck = other ? other->GetComponentInParent<Puck>(true) : nullptr;
    if (!puck) return;
    if (m_PointsType != CollisionPointsType::None)
        if (GameLogic* logic = GameLogic::Instance()) logic->ApplyCollisionPoints(m_PointsType);
}

} // namespace Plonkett::Game::Effects
