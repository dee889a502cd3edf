// The common base of the game's menu screens.
#pragma once
#include "core/ScreenAbstractBase.h"
#include "engine/scene/Ref.h"
#include "ui/screens/ScreenType.h"

namespace Engine {
class Selectable;
}

namespace Plonkett::Screens {

class ScreenController;

class ScreenAbstract
    : public Corvane::UI::Screens::ScreenAbstract<ScreenType, ScreenController, ScreenAbstract> {
public:
    using Base = Corvane::UI::Screens::ScreenAbstract<Screens::ScreenType, ScreenController, ScreenAbstract>;

    /// Takes the keyboard and pad focus when the in-transition has finished (may be empty).
    Engine::Ref<Engine::Selectable> m_InitialFocus;

    void TransitionIn(Screens::ScreenType prevType, std::function<void()> completeCallback) override;

    /// Goes back to the previous screen; the screens' back buttons call it.
    void Evt_BackButtonClick();

protected:
    /// The back key went down this frame while the screen accepts input.
    bool BackKeyPressed() const;
};

} // namespace Plonkett::Screens
