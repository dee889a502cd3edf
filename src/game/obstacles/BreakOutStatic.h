// A standing wall of blocks; blocks pop in and out one after another 0.05 s apart when listed in the
// scene, all at once when gathered. Ends when its life is up or every breakable block is knocked out.
#pragma once
#include "engine/routine/Routine.h"
#include "game/obstacles/BreakOutObstacle.h"
#include <vector>

namespace Plonkett::Game::Obstacles {

class BreakOutStatic : public BreakOutObstacle {
public:
    static constexpr float SEQUENCE_STEP = 0.05f;
    static constexpr float EXIT_TIME = 1.0f;

    /// The blocks, in entry order; gathered at Init when left empty. Not owned.
    std::vector<Utils::BreakOutCollider*> m_Colliders;

    void Init(GameLogic* gameLogic) override;
    void EnterObstacle() override;
    void ExitObstacle() override;
    bool UsesSpacedSequence() const { return mUseSpacedSequence; }

protected:
    void Update() override;
    void OnBlockHit(Utils::BreakOutCollider* block) override;

private:
    Engine::Routine DelayedAnimIn(Utils::BreakOutCollider* col, float delay);
    Engine::Routine DelayedAnimOut(Utils::BreakOutCollider* col, float delay);

    bool mUseSpacedSequence = true;
    float mExitDelay = 0.0f;
};

} // namespace Plonkett::Game::Obstacles
