// Pieces every menu screen is built from: the screen's root with its named transitions, headings and
// buttons whose texts come from the language tables, and the volume slider.
#pragma once
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "ui/MenuStyle.h"
#include <memory>
#include <string>

namespace Engine {
class Label;
class Slider;
} // namespace Engine

namespace Plonkett::Scenes::Menu {

inline constexpr float TRANSITION_SECONDS = 0.25f;
inline constexpr const char* TRANSITION_END_EVENT = "TriggerCurrentTransitionCallback";

/// The screen's root: fills the menu, fades and scales in and out by its named animations (with reduced
/// motion it only fades).
template <typename TScreen> TScreen* ScreenRoot(Engine::GameObject* screens, const char* name) {
    using namespace Engine;
    GameObject* g = GameObject::Create(name, screens);
    RectTransform::Of(g)->Stretch();
    g->AddComponent<CanvasGroup>();
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip in = Clips::FadeIn(TRANSITION_SECONDS);
    in.Curve("", AnimatedProperty::LocalScaleX,
             AnimationCurve::EaseInOut(0.0f, 1.04f, TRANSITION_SECONDS, 1.0f));
    in.Curve("", AnimatedProperty::LocalScaleY,
             AnimationCurve::EaseInOut(0.0f, 1.04f, TRANSITION_SECONDS, 1.0f));
    in.EndEvent(TRANSITION_END_EVENT);
    AnimationClip out = Clips::FadeOut(TRANSITION_SECONDS);
    out.Curve("", AnimatedProperty::LocalScaleX,
              AnimationCurve::EaseInOut(0.0f, 1.0f, TRANSITION_SECONDS, 0.96f));
    out.Curve("", AnimatedProperty::LocalScaleY,
              AnimationCurve::EaseInOut(0.0f, 1.0f, TRANSITION_SECONDS, 0.96f));
    out.EndEvent(TRANSITION_END_EVENT);
    controller->AddState(TScreen::TRANSITION_IN_ANIMATION_NAME, std::move(in));
    controller->AddState(TScreen::TRANSITION_OUT_ANIMATION_NAME, std::move(out));
    // With reduced motion the screens only fade, without the zoom.
    controller->AddState(TScreen::STILL_TRANSITION_IN_ANIMATION_NAME,
                         Clips::FadeIn(TRANSITION_SECONDS).EndEvent(TRANSITION_END_EVENT));
    controller->AddState(TScreen::STILL_TRANSITION_OUT_ANIMATION_NAME,
                         Clips::FadeOut(TRANSITION_SECONDS).EndEvent(TRANSITION_END_EVENT));
    auto* animator = g->AddComponent<Animator>();
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->SetController(controller);
    auto* screen = g->AddComponent<TScreen>();
    screen->m_Animator = animator;
    // The screen owns the focus once it has played in (the screen selects its first then).
    g->AddComponent<FocusScope>()->m_SelectOnEnable = false;
    return screen;
}

/// Keeps the label filled with the text of the path in the current language.
Engine::Label* Localize(Engine::Label* label, const std::string& path);

/// A label with the path's text, centred at `at` in a box of `size`.
Engine::Label* LocalizedText(Engine::GameObject* parent, const char* name, const std::string& path,
                             Engine::Vector2 at, Engine::Vector2 size, float fontSize, Engine::Color color);

/// The screen's title at the top with the accent rule under it.
void Heading(Engine::GameObject* screen, const std::string& titlePath);

/// A rounded menu button with a localized caption.
Engine::Button* LocalizedButton(Engine::GameObject* parent, const char* name, const std::string& captionPath,
                                Engine::Vector2 at, Engine::Vector2 size, Engine::Color color);

/// A button calling the screen's handler on every click, its caption from the path.
template <typename TScreen>
Engine::Button* ScreenButton(TScreen* screen, Engine::GameObject* parent, const char* name,
                             const std::string& captionPath, Engine::Vector2 at, Engine::Vector2 size,
                             Engine::Color color, void (TScreen::*handler)()) {
    Engine::Button* button = LocalizedButton(parent, name, captionPath, at, size, color);
    Engine::Ref<TScreen> target(screen);
    button->onClick.Add([target, handler] {
        if (TScreen* s = target.get()) (s->*handler)();
    });
    return button;
}

/// A round button of `diameter` with a gear drawn on it (no caption), anchored by its centre at `at`.
Engine::Button* GearButton(Engine::GameObject* parent, const char* name, Engine::Vector2 at, float diameter);

/// A horizontal 0..1 slider: a rounded track, a cyan fill and a gold knob, about a button high to touch.
Engine::Slider* VolumeSlider(Engine::GameObject* parent, const char* name, Engine::Vector2 at, float width);

} // namespace Plonkett::Scenes::Menu
