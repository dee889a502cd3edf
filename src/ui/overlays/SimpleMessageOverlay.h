// A message box with a title, a message and an optional close button; the back key always closes it.
#pragma once
#include "core/IInputReceiver.h"
#include "engine/scene/Component.h"
#include <string>

namespace Engine {
class Label;
}

namespace Plonkett::UI::Overlays {

class SimpleMessageOverlay : public Engine::Component, public Corvane::Utils::Input::IInputReceiver {
public:
    SimpleMessageOverlay();

    Engine::Label* m_TitleLabel = nullptr;
    Engine::Label* m_MessageLabel = nullptr;
    Engine::GameObject* m_CloseButton = nullptr;

    void Show(const std::string& title, const std::string& message, bool showClose = true);
    void Hide();
    void Evt_CloseButton();
    bool ProcessInput() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Plonkett::UI::Overlays
