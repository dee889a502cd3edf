// A container obstacle whose state follows its own entry and exit animations ("AnimateIn" ends with
// AnimEvent_AniInComplete, "AnimateOut" with AnimEvent_AniOutComplete) rather than its pieces'.
#pragma once
#include "engine/animation/Animator.h"
#include "game/obstacles/GameObstacleAbstract.h"
#include "game/obstacles/ObstacleSound.h"
#include <vector>

namespace Plonkett::Game::Obstacles {

class GenericSubObjectItemAbstract;

class AnimateInOut : public GameObstacleAbstract {
public:
    static constexpr int AnimateIn = Engine::Animator::StringToHash("AnimateIn");
    static constexpr int AnimateOut = Engine::Animator::StringToHash("AnimateOut");

    /// When not set, the animator on this node; not owned.
    Engine::Animator* m_Animator = nullptr;
    std::vector<GenericSubObjectItemAbstract*> m_SubObjects;
    ObstacleAudioEvent* m_TransitionInSound = nullptr;
    ObstacleAudioEvent* m_TransitionOutSound = nullptr;

    AnimateInOut();
    void EnterObstacle() override;
    void ExitObstacle() override;
    void AnimEvent_AniInComplete() { SetState(GameObstacleState::Active); }
    void AnimEvent_AniOutComplete() { SetState(GameObstacleState::Disabled); }

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Plonkett::Game::Obstacles
