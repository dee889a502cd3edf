/*
 * Shows a message by setting the label's text and starting its animation; clearing returns both to
 * rest.
 */
#include "game/InGameMessage.h"
#include "engine/animation/Animator.h"
#include "engine/render/Label.h"

namespace Plonkett::Game {

// The animator has to be found before Clear, which would otherwise skip "Idle".
void InGameMessage::Awake() {
    m_Animator = GetComponent<Engine::Animator>();
    Clear();
}

void InGameMessage::Clear() {
    if (m_Animator) m_Animator->Play("Idle");
    if (m_Label) {
        m_Label->SetText({});
        m_Label->gameObject()->SetActive(false);
    }
}

void InGameMessage::Show(const std::string& message) {
    if (m_Label) m_Label->SetText(message);
    if (m_Animator) m_Animator->Play("Animating");
}

} // namespace Plonkett::Game
