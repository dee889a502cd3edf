/*
 * Shows the quit prompt and takes popup-priority input for as long as it is enabled. Registration
 * follows enabling and disabling, so Show and Hide only switch the object's active state.
 */
#include "ui/overlays/QuitOverlay.h"
#include "audio/AudioIds.h"
#include "core/InputManager.h"
#include "engine/input/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/NamedHandler.h"

namespace Plonkett::UI::Overlays {

QuitOverlay::QuitOverlay() {
    ENGINE_HANDLER(Evt_CloseButton);
    ENGINE_HANDLER(Evt_QuitButton);
}

void QuitOverlay::OnEnable() {
    Corvane::Utils::Input::InputManager::Register(this, Corvane::Utils::Input::InputReceiverPriority::Popup,
                                                  true);
}

void QuitOverlay::OnDisable() {
    Corvane::Utils::Input::InputManager::Deregister(this);
}

void QuitOverlay::Show() {
    gameObject()->SetActive(true);
}

void QuitOverlay::Hide() {
    gameObject()->SetActive(false);
}

void QuitOverlay::Evt_CloseButton() {
    AudioIds::Play2D(AudioIds::ButtonClickBack);
    Hide();
}

void QuitOverlay::Evt_QuitButton() {
    AudioIds::Play2D(AudioIds::ButtonClick);
    Engine::Application::Quit();
}

// The back key quits here instead of closing the prompt, so a second press after the one that
// opened it ends the game. Other frames leave the input unclaimed.
bool QuitOverlay::ProcessInput() {
    if (!Engine::Input::backKeyDown()) return false;
    Engine::Application::Quit();
    return true;
}

} // namespace Plonkett::UI::Overlays
