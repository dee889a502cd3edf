/*
 * Keeps the list of blocks knocked out in the current appearance and turns a complete one into an
 * early exit. Subclasses call Listen once from Init and ClearRemoved at the start of each
 * appearance; their hit handlers pass breakable blocks to KnockOut.
 */
#include "game/obstacles/BreakOutObstacle.h"
#include "engine/scene/GameObject.h"
#include "game/obstacles/utils/BreakOutCollider.h"
#include <algorithm>

namespace Plonkett::Game::Obstacles {

void BreakOutObstacle::Listen(const std::vector<Utils::BreakOutCollider*>& blocks) {
    mRemovedColliders.reserve(mRemovedColliders.size() + blocks.size());
    for (Utils::BreakOutCollider* block : blocks)
        block->OnPuckCollision.Add([this](Utils::BreakOutCollider* b) { OnBlockHit(b); });
}

void BreakOutObstacle::ClearRemoved() {
    mRemovedColliders.clear();
    mAllCollidersRemoved = false;
}

void BreakOutObstacle::KnockOut(Utils::BreakOutCollider* block,
                                const std::vector<Utils::BreakOutCollider*>& all) {
    block->gameObject()->SetActive(false);
    if (!IsRemoved(block)) mRemovedColliders.push_back(block);
    // Unbreakable blocks never count: breaking every breakable block is what ends the obstacle early.
    mAllCollidersRemoved = std::all_of(all.begin(), all.end(), [this](Utils::BreakOutCollider* b) {
        // With A and B breakable and C not, losing A and then B gives true while C still stands.
        return !b->RemoveOnCollision() || IsRemoved(b);
    });
    // A hit during the exit still updates the flag but must not start the exit a second time.
    if (mAllCollidersRemoved &&
        (State() == GameObstacleState::Entering || State() == GameObstacleState::Active))
        ExitObstacle();
}

} // namespace Plonkett::Game::Obstacles
