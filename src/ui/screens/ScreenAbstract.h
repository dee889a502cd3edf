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
    /// Transitions that only fade, played instead of the usual ones with reduced motion where a screen has
    /// them.
    static constexpr const char* STILL_TRANSITION_IN_ANIMATION_NAME = "TransitionInStill";
    static constexpr const char* STILL_TRANSITION_OUT_ANIMATION_NAME = "TransitionOutStill";

    /// Takes the keyboard and pad focus when the in-transition has finished (may be empty); with a focus
    /// scope on the screen's object it is the scope's first selection.
    Engine::Ref<Engine::Selectable> m_InitialFocus;

    void TransitionIn(Screens::ScreenType prevType, std::function<void()> completeCallback) override;

    ScreenAbstract();

    /// Goes back to the previous screen (or to BackFallback when there is none) once the in-transition
    /// has finished; the screens' back buttons call it.
    void Evt_BackButtonClick();
    /// The back key does what the back button does.
    bool ProcessInput() override;

protected:
    /// The back key went down this frame while the screen accepts input.
    bool BackKeyPressed() const;
    /// Where back leads when no screen was shown before this one; None stays.
    virtual Screens::ScreenType BackFallback() const { return Screens::ScreenType::None; }
    /// Switches to another screen with a click sound, once the in-transition has finished.
    void GoTo(Screens::ScreenType type);
    const char* TransitionState(bool in) const override;
};

} // namespace Plonkett::Screens
