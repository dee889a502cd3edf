/*
 * Keeps a level item's lock flag and matches its animator to it. A flag set while the object is
 * inactive is only stored, and OnEnable plays its state.
 */
#include "ui/LevelThumbnailStackItem.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"

namespace Plonkett::UI {

void LevelThumbnailStackItem::SetIsLocked(bool locked) {
    mIsLocked = locked;
    if (!gameObject()->activeInHierarchy()) return;
    if (Engine::Animator* animator = m_Animator.get()) animator->Play(locked ? LOCKED_STATE : UNLOCKED_STATE);
}

void LevelThumbnailStackItem::OnEnable() {
    if (!m_Animator) m_Animator = GetComponent<Engine::Animator>();
    SetIsLocked(mIsLocked);
}

} // namespace Plonkett::UI
