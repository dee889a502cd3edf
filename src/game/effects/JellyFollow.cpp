/*
 * Start records the offset between body and target, and Follow then moves the body to the target
 * plus that offset.
 */
#include "game/effects/JellyFollow.h"
#include "engine/render/SoftBodySprite.h"
#include "engine/scene/GameObject.h"

namespace Plonkett::Game {

void JellyFollow::Start() {
    if (!m_FollowTarget) m_FollowTarget = gameObject()->parent();
    mSoftBody = GetComponent<Engine::SoftBodySprite>();
    // Must come before the first Follow, which would otherwise pull the body onto the target.
    if (m_FollowTarget && mSoftBody)
        mInitialOffset = mSoftBody->transform().position() - m_FollowTarget->transform().position();
    Follow();
}

void JellyFollow::FixedUpdate() {
    Follow();
}

void JellyFollow::Follow() {
    if (!m_FollowTarget || !mSoftBody) return;
    const Engine::Vector3 to = m_FollowTarget->transform().position() + mInitialOffset;
    mSoftBody->MoveTo({to.x, to.y}, m_ResetVelocity);
}

} // namespace Plonkett::Game
