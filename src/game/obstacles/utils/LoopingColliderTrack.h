// One scrolling column of break-out blocks: an endless conveyor through the field that wraps blocks
// leaving one edge to the back of the column, until told to stop looping.
#pragma once
#include "engine/scene/Component.h"
#include <vector>

namespace Plonkett::Game::Obstacles::Utils {

class BreakOutCollider;

enum class ColliderTrackDirection : int { Down = -1, Up = 1 };

class LoopingColliderTrack : public Engine::Component {
public:
    /// World units from the field's centre line (y = 0) to its top or bottom edge.
    static constexpr float ScreenEdge = 5.0f;

    float m_Speed = 2.0f;
    /// Gap between neighbouring blocks, and margin beyond the screen edge.
    float m_Spacing = 1.0f;
    ColliderTrackDirection m_Direction = ColliderTrackDirection::Up;
    /// The column's blocks in order, each following the one before; must not be empty. Not owned.
    std::vector<BreakOutCollider*> m_Blocks;
    /// Blocks leaving the field go to the back of the column.
    bool IsLooping = true;

    bool AllBlocksHaveScrolledOff() const { return mAllBlocksHaveScrolledOff; }
    /// Lines the column up just outside the edge it enters from, and loops again.
    void Reset();

protected:
    void Update() override;

private:
    float Dir() const { return static_cast<float>(m_Direction); }
    void PlaceAfter(BreakOutCollider* before, BreakOutCollider* block);
    bool mAllBlocksHaveScrolledOff = false;
};

} // namespace Plonkett::Game::Obstacles::Utils
