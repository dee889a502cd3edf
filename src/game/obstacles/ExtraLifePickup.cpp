/*
 * A touch awards the life and starts the "Collected" clip; an uncollected piece leaves through
 * "TransitionOut" instead. Either way it stays Exiting until the clip's end event, registered by
 * name in the constructor, makes it Disabled.
 */
#include "game/obstacles/ExtraLifePickup.h"
#include "game/StatIds.h"
#include "game/obstacles/ExtraLifeCounter.h"
#include "persistence/ProgressSave.h"
#include "persistence/StatsData.h"

namespace Plonkett::Game::Obstacles {

ExtraLifePickup::ExtraLifePickup() {
    RegisterHandler("Evt_AnimOutComplete", [this] { Evt_AnimOutComplete(); });
}

void ExtraLifePickup::PlayState(int id) {
    if (m_Animator) m_Animator->Play(id);
}

void ExtraLifePickup::EnterObstacle() {
    // Cleared on each entry; left set, it would make ExitObstacle return early and an untouched
    // pick-up would stay in.
    mCollected = false;
    SetObstacleState(GameObstacleState::Active);
    PlayState(TransitionIn);
}

void ExtraLifePickup::OnTriggerEnter2D(Engine::Collider2D* /*other*/) {
    SetNextExtraLifeObstacleCounter();
    Corvane::Persistence::StatsData::Increment(StatIds::NumOfLives, 1);
    ProgressSave::Commit("extra life");
    mCollected = true;
    SetObstacleState(GameObstacleState::Exiting);
    PlayState(Collected);
}

void ExtraLifePickup::ExitObstacle() {
    if (mCollected) return;
    SetObstacleState(GameObstacleState::Exiting);
    PlayState(TransitionOut);
}

} // namespace Plonkett::Game::Obstacles
