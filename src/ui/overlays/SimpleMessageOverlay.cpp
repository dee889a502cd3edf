/*
 * Fills and shows a message box that is registered for input while its object is active. Show sets
 * the content and then activates the object; the close button and the back key both lead to Hide.
 */
#include "ui/overlays/SimpleMessageOverlay.h"
#include "audio/AudioIds.h"
#include "core/InputManager.h"
#include "engine/input/Input.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/NamedHandler.h"

namespace Plonkett::UI::Overlays {

SimpleMessageOverlay::SimpleMessageOverlay() {
    ENGINE_HANDLER(Evt_CloseButton);
}

void SimpleMessageOverlay::OnEnable() {
    Corvane::Utils::Input::InputManager::Register(this, Corvane::Utils::Input::InputReceiverPriority::Popup,
                                                  true);
}

void SimpleMessageOverlay::OnDisable() {
    Corvane::Utils::Input::InputManager::Deregister(this);
}

// Texts and the close button's visibility are set again on each call, so one box can serve
// different messages in turn. Parts that are not assigned are skipped.
void SimpleMessageOverlay::Show(const std::string& title, const std::string& message, bool showClose) {
    if (m_TitleLabel) m_TitleLabel->SetText(title);
    if (m_MessageLabel) m_MessageLabel->SetText(message);
    if (m_CloseButton) m_CloseButton->SetActive(showClose);
    // Activated last, so the box appears with its new content.
    gameObject()->SetActive(true);
}

void SimpleMessageOverlay::Hide() {
    gameObject()->SetActive(false);
}

void SimpleMessageOverlay::Evt_CloseButton() {
    AudioIds::Play2D(AudioIds::ButtonClickBack);
    Hide();
}

bool SimpleMessageOverlay::ProcessInput() {
    if (!Engine::Input::backKeyDown()) return false;
    Evt_CloseButton();
    return true;
}

} // namespace Plonkett::UI::Overlays
