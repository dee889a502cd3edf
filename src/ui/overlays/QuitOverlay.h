// The quit prompt over the menu's root screen: the back key while it shows quits the game (the focus
// loss that quitting delivers first saves progress), and so does its quit button; its close button keeps
// playing.
#pragma once
#include "core/IInputReceiver.h"
#include "engine/scene/Component.h"

namespace Plonkett::UI::Overlays {

class QuitOverlay : public Engine::Component, public Corvane::Utils::Input::IInputReceiver {
public:
    QuitOverlay();

    void Show();
    void Hide();
    void Evt_CloseButton();
    /// Quits the game, as the back key does while the dialog shows.
    void Evt_QuitButton();
    bool ProcessInput() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Plonkett::UI::Overlays
