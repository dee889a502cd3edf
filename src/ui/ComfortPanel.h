// The Comfort page of the settings: three switches (reduce flashing and motion, larger text, tap to
// hold a half of the field), each with a line saying what it does, and the way back. Every change is
// stored at once. The page owns the focus while it shows; the back key closes it. Build() makes it
// under a parent of the menu canvas.
#pragma once
#include "core/IInputReceiver.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "ui/ILocalizedRefresh.h"
#include <array>

namespace Engine {
class GameObject;
class Label;
} // namespace Engine

namespace Plonkett::UI {

class ComfortPanel : public Engine::Component,
                     public Corvane::Utils::Input::IInputReceiver,
                     public ILocalizedRefresh {
public:
    enum class Option { ReduceMotion = 0, LargeText = 1, HoldToggle = 2 };
    static constexpr int OPTION_COUNT = 3;

    /// Builds the page (about 1500 x 960 canvas units, centred) under `parent`.
    static ComfortPanel* Build(Engine::GameObject* parent);

    /// Captions of the switches ("Larger text: On") and the lines under them, by option.
    std::array<Engine::Label*, OPTION_COUNT> m_Captions{};
    std::array<Engine::Label*, OPTION_COUNT> m_Notes{};
    Engine::Label* m_Title = nullptr;
    Engine::Label* m_BackCaption = nullptr;

    /// Raised by the back button and the back key; the host closes the page.
    Engine::Event<> OnClose;

    /// Switches the option and stores it.
    void Evt_Toggle(Option option);
    void Evt_Close();

    void OnEnable() override;
    void OnDisable() override;
    bool ProcessInput() override;
    void RefreshTexts() override { Refresh(); }

private:
    void Refresh();
    Engine::EventToken mChanged = 0;
};

} // namespace Plonkett::UI
