// Moves an obstacle's pieces to one of several authored layouts, picked at random each time it is
// switched on, so the same obstacle comes in different arrangements.
#pragma once
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <string>
#include <vector>

namespace Plonkett::Game::Obstacles::Utils {

struct RandomPositionItemData {
    /// The piece's node; may be destroyed, then the entry is skipped.
    Engine::Ref<Engine::GameObject> Transform;
    Engine::Vector3 Position;
};

struct RandomPositionSetData {
    std::string Name = "Position";
    std::vector<RandomPositionItemData> Positions;

    /// Sets each listed node's local position; pieces not listed keep their places.
    void ApplyPositions() const;
    /// Authoring: stores each listed node's current local position.
    void SavePositions();
};

class RandomPositionSet : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> m_Items;
    std::vector<RandomPositionSetData> m_PositionSets;

    /// Applies one layout chosen uniformly; nothing without layouts.
    void ApplyRandomPosition();
    /// Authoring: makes every layout list exactly the nodes of m_Items.
    void ValidateItemPositionData();

protected:
    void OnEnable() override { ApplyRandomPosition(); }
};

} // namespace Plonkett::Game::Obstacles::Utils
