// What an animated piece and a bumper share: hidden ("IdleOut") while it waits inside an obstacle,
// "TransitionIn" on entering (Active at once), "TransitionOut" on exiting, Disabled when that clip's
// end event Evt_AnimOutComplete arrives.
#pragma once
#include "engine/animation/Animator.h"
#include "game/obstacles/GenericSubObjectItemAbstract.h"

namespace Plonkett::Game::Obstacles::Utils {

class TransitionPiece : public GenericSubObjectItemAbstract {
public:
    static constexpr int TransitionIn = Engine::Animator::StringToHash("TransitionIn");
    static constexpr int TransitionOut = Engine::Animator::StringToHash("TransitionOut");
    static constexpr int IdleIn = Engine::Animator::StringToHash("IdleIn");
    static constexpr int IdleOut = Engine::Animator::StringToHash("IdleOut");

    /// The piece's state machine; not owned. May be absent (the piece is then not animated).
    Engine::Animator* m_Animator = nullptr;

    TransitionPiece();
    void Init() override;
    void EnterObstacle() override;
    void ExitObstacle() override;
    /// End event of the "TransitionOut" clip.
    void Evt_AnimOutComplete() { SetObstacleState(GameObstacleState::Disabled); }

protected:
    void OnEnable() override;
    void PlayState(int id);
    /// Hooks for the sounds of kinds that have them.
    virtual void OnTransitionIn() {}
    virtual void OnTransitionOut() {}

private:
    bool mInitedAsSubObject = false;
};

} // namespace Plonkett::Game::Obstacles::Utils
