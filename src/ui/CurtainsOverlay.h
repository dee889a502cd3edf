// The curtains: "AnimateIn" closes them (with or without the logo), "AnimateOut" opens them; with
// reduced motion "FadeIn" and "FadeOut" do the same without sliding. Each animation ends with an event
// that the relay turns into the completion of the running transition.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <functional>
#include <vector>

class AnimationEventRelay;

namespace Engine {
class Animator;
class GameObject;
} // namespace Engine

namespace Plonkett::UI {

class CurtainsOverlay : public Engine::Component {
public:
    Engine::Animator* m_Animator = nullptr;
    AnimationEventRelay* m_Relay = nullptr;
    /// Shown only when a transition in asks for the logo.
    std::vector<Engine::Ref<Engine::GameObject>> m_LogoObjects;

    static constexpr const char* CLOSE_ANIMATION = "AnimateIn";
    static constexpr const char* OPEN_ANIMATION = "AnimateOut";
    static constexpr const char* FADE_CLOSE_ANIMATION = "FadeIn";
    static constexpr const char* FADE_OPEN_ANIMATION = "FadeOut";

    CurtainsOverlay();
    void Awake() override;

    /// Closes the curtains; `callback` runs when "AnimateIn" has finished. Replaces a pending callback.
    void TransitionIn(bool showLogo, std::function<void()> callback);
    /// Opens them; `callback` runs when "AnimateOut" has finished, then the curtains object hides.
    void TransitionOut(std::function<void()> callback);
    /// Bound to a touch on the logo.
    void Evt_LogoTouch();

private:
    void OnAnimationComplete();
    std::function<void()> mAnimCallback;
    bool mHideOnComplete = false;
};

} // namespace Plonkett::UI
