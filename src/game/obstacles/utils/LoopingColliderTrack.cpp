/*
 * Scrolls a column of blocks along y and, while IsLooping is set, moves each block that has left
 * the screen to the back of the column. Reset lines the blocks up outside the entry edge, and
 * Update moves them and records whether all were outside. Both rely on PlaceAfter for the spacing.
 */
#include "game/obstacles/utils/LoopingColliderTrack.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "game/obstacles/utils/BreakOutCollider.h"

namespace Plonkett::Game::Obstacles::Utils {

namespace {

float HalfHeight(const BreakOutCollider* block) {
    const Engine::Collider2D* c = block->Collider();
    return c ? c->bounds().extents.y : 0.0f;
}

void SetY(BreakOutCollider* block, float y) {
    Engine::Vector3 p = block->transform().position();
    block->transform().SetPosition({p.x, y, p.z});
}

} // namespace

// Spacing is measured between edges, on the side away from the travel. With Dir() at 1, before at
// y = 3, both half heights 0.5 and a spacing of 1, the block lands at y = 1.
void LoopingColliderTrack::PlaceAfter(BreakOutCollider* before, BreakOutCollider* block) {
    const float y =
        before->transform().position().y + (HalfHeight(before) + m_Spacing + HalfHeight(block)) * -Dir();
    SetY(block, y);
}

void LoopingColliderTrack::Reset() {
    IsLooping = true;
    // Needs at least one block. The first is placed with its leading edge m_Spacing outside the
    // screen edge.
    BreakOutCollider* first = m_Blocks.front();
    SetY(first, (m_Spacing + ScreenEdge + HalfHeight(first)) * -Dir());
    for (size_t i = 1; i < m_Blocks.size(); ++i)
        PlaceAfter(m_Blocks[i - 1], m_Blocks[i]);
}

void LoopingColliderTrack::Update() {
    const GameLogic* logic = GameLogic::Instance();
    if (!logic || !logic->IsAnimating()) return;
    bool allOff = true;
    const float step = m_Speed * Engine::Time::deltaTime() * Dir();
    for (size_t i = 0; i < m_Blocks.size(); ++i) {
        BreakOutCollider* block = m_Blocks[i];
        const float half = HalfHeight(block);
        const float y = block->transform().position().y;
        const bool outside = m_Direction == ColliderTrackDirection::Up ? y - half > m_Spacing + ScreenEdge
                                                                       : y + half < -ScreenEdge - m_Spacing;
        if (!outside) {
            allOff = false;
        } else if (IsLooping) {
            // Block 0 follows the last block, which has not moved yet this frame, so it needs no
            // correction.
            PlaceAfter(m_Blocks[i == 0 ? m_Blocks.size() - 1 : i - 1], block);
            // Blocks before this one have already moved this frame: measure from where they were,
            // or every wrap would close the gap by one step.
            if (i > 0) SetY(block, block->transform().position().y - step);
        }
        SetY(block, block->transform().position().y + step);
    }
    // Judged on positions before this frame's move; a single block still inside makes it false.
    mAllBlocksHaveScrolledOff = allOff;
}

} // namespace Plonkett::Game::Obstacles::Utils
