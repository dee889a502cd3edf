/*
 * Copies the first reference point's x and y each frame, and leaves the node where it is when
 * there is no such point.
 */
#include "game/effects/JellyCameraFollow.h"
#include "engine/render/SoftBodySprite.h"
#include "engine/scene/GameObject.h"

void JellyCameraFollow::Update() {
    if (!m_FollowSprite || m_FollowSprite->referencePoints().empty()) return;
    const Engine::GameObject* point = m_FollowSprite->referencePoints().front().node;
    if (!point) return;
    const Engine::Vector3 p = point->transform().position();
    transform().SetPosition({p.x, p.y, transform().position().z});
}
