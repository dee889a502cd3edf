// A composite obstacle: in play while its pieces are, finished when all of them are.
#pragma once
#include "game/obstacles/GameObstacleAbstract.h"
#include <vector>

namespace Plonkett::Game::Obstacles {

class GenericSubObjectItemAbstract;

class GenericSubObjectObstacle : public GameObstacleAbstract {
public:
    /// Set in the scene; when empty at Init, every piece on this node and below, in hierarchy order.
    std::vector<GenericSubObjectItemAbstract*> m_SubObjects;

    void Init(GameLogic* gameLogic) override;
    void EnterObstacle() override;
    void ExitObstacle() override;

protected:
    void Update() override;

private:
    bool CheckAllSubsHaveState(GameObstacleState state) const;
};

/// Fills `list` with the pieces below `owner` when it is empty, then calls Init of each.
void GatherSubObjects(Engine::Component& owner, std::vector<GenericSubObjectItemAbstract*>& list);

} // namespace Plonkett::Game::Obstacles
