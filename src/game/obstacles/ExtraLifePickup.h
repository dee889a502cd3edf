// The extra-life pick-up: a piece whose trigger gives the player one extra life when the puck runs
// through it, and draws the next extra-life counter.
#pragma once
#include "engine/animation/Animator.h"
#include "game/obstacles/GenericSubObjectItemAbstract.h"

namespace Plonkett::Game::Obstacles {

class ExtraLifePickup : public GenericSubObjectItemAbstract {
public:
    static constexpr int TransitionIn = Engine::Animator::StringToHash("TransitionIn");
    static constexpr int TransitionOut = Engine::Animator::StringToHash("TransitionOut");
    static constexpr int Collected = Engine::Animator::StringToHash("Collected");

    /// Set in the scene; not owned.
    Engine::Animator* m_Animator = nullptr;

    ExtraLifePickup();
    bool IsCollected() const { return mCollected; }
    void EnterObstacle() override;
    /// Ignored once collected: the "Collected" clip is already on its way to the end event.
    void ExitObstacle() override;
    /// End event of both "TransitionOut" and "Collected".
    void Evt_AnimOutComplete() { SetObstacleState(GameObstacleState::Disabled); }

protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    void PlayState(int id);
    bool mCollected = false;
};

} // namespace Plonkett::Game::Obstacles
