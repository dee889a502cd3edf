/*
 * Keeps a piece's animation in step with its obstacle state; the exit ends only through the event
 * handler registered by name in the constructor.
 */
#include "game/obstacles/utils/TransitionPiece.h"

namespace Plonkett::Game::Obstacles::Utils {

TransitionPiece::TransitionPiece() {
    RegisterHandler("Evt_AnimOutComplete", [this] { Evt_AnimOutComplete(); });
}

void TransitionPiece::PlayState(int id) {
    if (m_Animator) m_Animator->Play(id);
}

void TransitionPiece::Init() {
    GenericSubObjectItemAbstract::Init();
    mInitedAsSubObject = true;
}

void TransitionPiece::OnEnable() {
    // Once Init has run, enabling starts from IdleOut; a piece enabled without it starts from
    // IdleIn.
    PlayState(mInitedAsSubObject ? IdleOut : IdleIn);
}

void TransitionPiece::EnterObstacle() {
    SetObstacleState(GameObstacleState::Active);
    PlayState(TransitionIn);
    OnTransitionIn();
}

void TransitionPiece::ExitObstacle() {
    SetObstacleState(GameObstacleState::Exiting);
    PlayState(TransitionOut);
    OnTransitionOut();
}

} // namespace Plonkett::Game::Obstacles::Utils
