/*
 * Copies local positions between scene nodes and stored layouts. SavePositions and
 * ValidateItemPositionData fill the layouts while authoring, and ApplyRandomPosition writes one of
 * them back to the nodes. Positions are relative to the node's parent, so a layout does not depend
 * on where the parent stands.
 */
#include "game/obstacles/utils/RandomPositionSet.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include <algorithm>

namespace Plonkett::Game::Obstacles::Utils {

void RandomPositionSetData::ApplyPositions() const {
    for (const RandomPositionItemData& item : Positions)
        if (Engine::GameObject* node = item.Transform.get())
            node->transform().SetLocalPosition(item.Position);
}

void RandomPositionSetData::SavePositions() {
    for (RandomPositionItemData& item : Positions)
        if (Engine::GameObject* node = item.Transform.get())
            item.Position = node->transform().localPosition();
}

void RandomPositionSet::ApplyRandomPosition() {
    if (m_PositionSets.empty()) return;
    // The upper bound is exclusive, so three layouts give 0, 1 or 2.
    const int i = Engine::Random::Range(0, static_cast<int>(m_PositionSets.size()));
    m_PositionSets[static_cast<size_t>(i)].ApplyPositions();
}

void RandomPositionSet::ValidateItemPositionData() {
    auto listed = [this](const Engine::GameObject* node) {
        return node &&
               std::any_of(m_Items.begin(), m_Items.end(), [node](const auto& r) { return r.get() == node; });
    };
    for (RandomPositionSetData& set : m_PositionSets) {
        std::erase_if(set.Positions,
                      [&](const RandomPositionItemData& item) { return !listed(item.Transform.get()); });
        // Nodes already listed keep their stored position; a missing one is added where it stands
        // now, and a node found twice in m_Items is added once.
        for (const auto& itemRef : m_Items) {
            Engine::GameObject* node = itemRef.get();
            if (!node) continue;
            const bool has = std::any_of(
                set.Positions.begin(), set.Positions.end(),
                [node](const RandomPositionItemData& item) { return item.Transform.get() == node; });
            if (!has) set.Positions.push_back({node, node->transform().localPosition()});
        }
    }
}

} // namespace Plonkett::Game::Obstacles::Utils
