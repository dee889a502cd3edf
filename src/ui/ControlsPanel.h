// The Controls page: lists what each key and pad button does, rebinds one by pressing it, switches the
// one-hand option and resets to the defaults. Every change is stored at once. The page owns the focus while
// it shows (a focus scope that opens on the first key button). Self-contained, so the
// settings screen (or any menu) can host it: Build() makes it under a parent of the menu canvas.
#pragma once
#include "core/IInputReceiver.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/controls/ControlBindings.h"
#include "ui/ILocalizedRefresh.h"
#include <array>
#include <optional>
#include <string>

namespace Engine {
class GameObject;
class Label;
} // namespace Engine

namespace Plonkett::UI {

class ControlsPanel : public Engine::Component,
                      public Corvane::Utils::Input::IInputReceiver,
                      public ILocalizedRefresh {
public:
    using ControlAction = Game::ControlAction;

    /// Builds the page (about 1500 x 1000 canvas units, centred) under `parent`.
    static ControlsPanel* Build(Engine::GameObject* parent);

    /// Captions of the key and pad buttons per action, the one-hand button and the prompt line.
    std::array<Engine::Label*, Game::CONTROL_ACTION_COUNT> m_KeyCaptions{};
    std::array<Engine::Label*, Game::CONTROL_ACTION_COUNT> m_PadCaptions{};
    Engine::Label* m_OneHandCaption = nullptr;
    Engine::Label* m_Prompt = nullptr;
    /// The fixed texts (title, column heads, action names, Reset, Back), written in the current language
    /// each time the page shows and at a language switch.
    Engine::Label* m_Title = nullptr;
    Engine::Label* m_KeysHeading = nullptr;
    Engine::Label* m_PadHeading = nullptr;
    std::array<Engine::Label*, Game::CONTROL_ACTION_COUNT> m_ActionLabels{};
    Engine::Label* m_ResetCaption = nullptr;
    Engine::Label* m_BackCaption = nullptr;

    /// Raised by the back button; the host closes the page.
    Engine::Event<> OnClose;

    /// The next key (or pad button) pressed is bound to the action; Escape (or Start / Back on a pad)
    /// cancels. The press that started the capture does not count.
    void Evt_RebindKey(ControlAction action) { BeginCapture(action, false); }
    void Evt_RebindPad(ControlAction action) { BeginCapture(action, true); }
    void Evt_ToggleOneHand();
    void Evt_ResetDefaults();
    void Evt_Close();

    bool capturing() const { return mCapture.has_value(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Takes the back key while the page shows: it cancels a running capture, otherwise closes the page.
    bool ProcessInput() override;
    /// Every text of the page again, in the current language.
    void RefreshTexts() override { Refresh(); }

private:
    struct Capture {
        ControlAction action;
        bool pad;
        int startFrame;
    };
    void BeginCapture(ControlAction action, bool pad);
    void EndCapture();
    void Apply(Game::ControlBindings changed);
    void Refresh();
    std::optional<Capture> mCapture;
    int mCaptureEndedFrame = -1;
};

} // namespace Plonkett::UI
