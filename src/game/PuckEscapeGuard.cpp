#include "game/PuckEscapeGuard.h"
#include "engine/base/Log.h"
#include "game/EndZone.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/Puck.h"
#include <cmath>

namespace Plonkett::Game {

void PuckEscapeGuard::FixedUpdate() {
    GameLogic* logic = GameLogic::Instance();
    GameLevel* level = logic ? logic->CurrentLevelData() : nullptr;
    if (!level || level->EndZones.empty()) return;
    // Copy: handing a puck over removes it from the active list (the scratch keeps steps allocation-free).
    // As long as the active list's, so a new high of pucks at once takes no memory mid-round.
    mScratch.reserve(logic->ActivePucks().capacity());
    mScratch.assign(logic->ActivePucks().begin(), logic->ActivePucks().end());
    for (Puck* puck : mScratch) {
        Engine::Vector2 p = puck->transform().position();
        if (m_Bounds.Contains(p)) continue;
        EndZone* nearest = nullptr;
        float best = 0.0f;
        for (EndZone* zone : level->EndZones) {
            float d = std::fabs(zone->transform().position().x - p.x);
            if (!nearest || d < best) nearest = zone, best = d;
        }
        ++mEscapes;
        Engine::Log::Warning("A puck left the field; it goes to the nearer end zone", puck);
        nearest->OnPuckEnter.Invoke(puck);
    }
}

} // namespace Plonkett::Game
