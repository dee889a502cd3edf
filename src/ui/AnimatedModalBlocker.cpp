/*
 * Pairs each change of the blocker's state with an animation; the state changes even if the
 * animator is missing or inactive, and Awake looks up an unset animator before clearing, so that
 * "Idle" can play.
 */
#include "ui/AnimatedModalBlocker.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"

namespace Plonkett::UI {

void AnimatedModalBlocker::Awake() {
    if (!m_Animator) m_Animator = GetComponent<Engine::Animator>();
    Clear();
}

void AnimatedModalBlocker::Play(const char* name) {
    if (m_Animator && m_Animator->isActiveAndEnabled()) m_Animator->Play(name);
}

void AnimatedModalBlocker::Show() {
    Play("AnimateIn");
    mState = BlockerState::Showing;
}

void AnimatedModalBlocker::Hide() {
    Play("AnimateOut");
    mState = BlockerState::Hiding;
}

void AnimatedModalBlocker::Clear() {
    Play("Idle");
    mState = BlockerState::Hiding;
}

} // namespace Plonkett::UI
