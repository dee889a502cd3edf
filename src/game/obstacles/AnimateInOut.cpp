/*
 * Brings a container obstacle in and out by playing one animator state for each direction, while
 * its sound and sub-objects start in the same call. Completion comes back as animation events: the
 * end of the entry clip makes it Active, which starts the life timer, and the end of the exit clip
 * makes it Disabled.
 */
#include "game/obstacles/AnimateInOut.h"
#include "game/obstacles/GenericSubObjectItemAbstract.h"
#include "game/obstacles/GenericSubObjectObstacle.h"

namespace Plonkett::Game::Obstacles {

AnimateInOut::AnimateInOut() {
    RegisterHandler("AnimEvent_AniInComplete", [this] { AnimEvent_AniInComplete(); });
    RegisterHandler("AnimEvent_AniOutComplete", [this] { AnimEvent_AniOutComplete(); });
}

void AnimateInOut::Awake() {
    if (!m_Animator) m_Animator = GetComponent<Engine::Animator>();
    GatherSubObjects(*this, m_SubObjects);
    LoadSounds({m_TransitionInSound, m_TransitionOutSound});
}

void AnimateInOut::OnDestroy() {
    UnloadSounds({m_TransitionInSound, m_TransitionOutSound});
    // The base version drops the state listeners, so this override has to pass the call on.
    GameObstacleAbstract::OnDestroy();
}

void AnimateInOut::EnterObstacle() {
    SetState(GameObstacleState::Entering);
    if (m_Animator) m_Animator->Play(AnimateIn);
    PlaySound(m_TransitionInSound);
    for (GenericSubObjectItemAbstract* sub : m_SubObjects)
        sub->EnterObstacle();
}

void AnimateInOut::ExitObstacle() {
    SetState(GameObstacleState::Exiting);
    if (m_Animator) m_Animator->Play(AnimateOut);
    PlaySound(m_TransitionOutSound);
    for (GenericSubObjectItemAbstract* sub : m_SubObjects)
        sub->ExitObstacle();
}

} // namespace Plonkett::Game::Obstacles
