/*
 * Fills the labels and uses the active state of its own object as the only record of being open.
 */
#include "ui/InlineMessage.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"

namespace Plonkett::UI {

void InlineMessage::Show(const std::string& title, const std::string& text) {
    if (Engine::Label* t = m_Title.get()) t->SetText(title);
    if (Engine::Label* t = m_Text.get()) t->SetText(text);
    // Comes last, so the panel does not appear with the previous message.
    gameObject()->SetActive(true);
}

void InlineMessage::Evt_Close() {
    gameObject()->SetActive(false);
}

bool InlineMessage::IsShown() const {
    return gameObject()->activeInHierarchy();
}

} // namespace Plonkett::UI
