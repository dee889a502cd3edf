/*
 * Runs scrolling columns of blocks as an obstacle that turns Active in the same call that enters
 * it. Hits arrive through the shared block listener and can send it out early; ExitObstacle stops
 * the tracks wrapping, and Update then watches for the end of the exit.
 */
#include "game/obstacles/BreakOutLooping.h"
#include "engine/scene/GameObject.h"
#include "game/obstacles/utils/BreakOutCollider.h"
#include "game/obstacles/utils/LoopingColliderTrack.h"
#include <algorithm>

namespace Plonkett::Game::Obstacles {

void BreakOutLooping::Init(GameLogic* gameLogic) {
    GameObstacleAbstract::Init(gameLogic);
    mColliders = gameObject()->GetComponentsInChildren<Utils::BreakOutCollider>(true);
    Listen(mColliders);
    mLoopingTracks = gameObject()->GetComponentsInChildren<Utils::LoopingColliderTrack>(true);
}

void BreakOutLooping::EnterObstacle() {
    GameObstacleAbstract::EnterObstacle();
    ClearRemoved();
    // Blocks knocked out in an earlier appearance stand again: the all-removed rule needs every one.
    for (Utils::BreakOutCollider* block : mColliders) {
        block->gameObject()->SetActive(true);
        block->Reset();
    }
    for (Utils::LoopingColliderTrack* track : mLoopingTracks)
        track->Reset();
    SetState(GameObstacleState::Active);
}

void BreakOutLooping::OnBlockHit(Utils::BreakOutCollider* block) {
    if (!block->RemoveOnCollision()) return;
    block->DestroyedAnim();
    // Can call ExitObstacle from inside the hit, when this was the last breakable block standing.
    KnockOut(block, mColliders);
}

void BreakOutLooping::ExitObstacle() {
    GameObstacleAbstract::ExitObstacle();
    for (Utils::LoopingColliderTrack* track : mLoopingTracks)
        track->IsLooping = false;
}

void BreakOutLooping::Update() {
    CheckForMaxTimeLifeExpiry();
    if (State() != GameObstacleState::Exiting) return;
    // all_of is true for an empty list; without the emptiness test an obstacle with no tracks
    // would end on the first frame of its exit.
    const bool tracksOff =
        !mLoopingTracks.empty() && std::all_of(mLoopingTracks.begin(), mLoopingTracks.end(),
                                               [](const auto* t) { return t->AllBlocksHaveScrolledOff(); });
    // The last breakable block may also fall during the exit, which ends it before the columns
    // have run out.
    if (AllCollidersRemoved() || tracksOff) SetState(GameObstacleState::Disabled);
}

} // namespace Plonkett::Game::Obstacles
