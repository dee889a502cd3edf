// Columns of break-out blocks scrolling through the field on looping tracks; on exit the columns stop
// wrapping and the obstacle ends once all have run out of the field (or at once when all blocks are out).
#pragma once
#include "game/obstacles/BreakOutObstacle.h"
#include <vector>

namespace Plonkett::Game::Obstacles {

namespace Utils {
class LoopingColliderTrack;
}

class BreakOutLooping : public BreakOutObstacle {
public:
    void Init(GameLogic* gameLogic) override;
    void EnterObstacle() override;
    void ExitObstacle() override;

protected:
    void Update() override;
    void OnBlockHit(Utils::BreakOutCollider* block) override;

private:
    std::vector<Utils::BreakOutCollider*> mColliders;
    std::vector<Utils::LoopingColliderTrack*> mLoopingTracks;
};

} // namespace Plonkett::Game::Obstacles
