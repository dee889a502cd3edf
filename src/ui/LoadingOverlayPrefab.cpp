// The look of the loading overlay: two deep-blue curtains with folds and a glowing seam that slide in
// from the sides, the logo popping up where they meet, and a black layer for fades. With reduced motion
// the closed curtains fade in and out where they stand instead.
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/CurtainsOverlay.h"
#include "ui/LoadingOverlay.h"
#include "ui/MenuStyle.h"
#include "util/AnimationEventRelay.h"

namespace Plonkett::UI {

using Engine::AnimatedProperty;
using Engine::AnimationClip;
using Engine::AnimationCurve;
using Engine::Color;
using Engine::GameObject;

namespace {

/// Wider than half of the widest screen (19.5:9 at a 1080-high canvas is 2340 wide).
constexpr float CURTAIN_WIDTH = 1500.0f;
// Leaves 60 units beyond the top and bottom edges of a 1080-high canvas.
constexpr float CURTAIN_HEIGHT = 1200.0f;
constexpr float CLOSE_SECONDS = 0.45f;
constexpr float OPEN_SECONDS = 0.45f;
constexpr float LOGO_POP_SECONDS = 0.15f;

GameObject* Curtain(GameObject* parent, const char* name, bool left) {
    GameObject* g = GameObject::Create(name, parent);
    Engine::RectTransform::Of(g)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {left ? 1.0f : 0.0f, 0.5f}, {},
                                      {CURTAIN_WIDTH, CURTAIN_HEIGHT});
    g->AddComponent<Engine::Image>()->SetColor(MenuStyle::Panel());
    // Folds: darker bands that narrow towards the seam.
    const float side = left ? -1.0f : 1.0f;
    for (int i = 0; i < 9; ++i) {
        const float x = side * (CURTAIN_WIDTH * 0.5f - 60.0f - static_cast<float>(i) * 160.0f);
        MenuStyle::Box(g, "Fold", {x, 0.0f}, {90.0f - static_cast<float>(i) * 6.0f, CURTAIN_HEIGHT},
                       Color::FromRGB(0x151B3D));
    }
    const float seam = -side * (CURTAIN_WIDTH * 0.5f - 7.0f);
    MenuStyle::Box(g, "SeamGlow", {seam, 0.0f}, {40.0f, CURTAIN_HEIGHT}, MenuStyle::Cyan().WithAlpha(0.15f));
    MenuStyle::Box(g, "Seam", {seam, 0.0f}, {10.0f, CURTAIN_HEIGHT},
                   left ? MenuStyle::Cyan() : MenuStyle::Accent());
    return g;
}

// Takes each curtain's distance from the centre and mirrors it, so one pair of values moves both.
// A distance of 1500 puts the inner edges at -1500 and 1500, outside a canvas 2340 wide. The names
// must match the objects that Build creates.
void Slide(AnimationClip& clip, float from, float to, float t0, float t1) {
    clip.Curve("Left", AnimatedProperty::LocalPositionX, AnimationCurve::EaseInOut(t0, -from, t1, -to));
    clip.Curve("Right", AnimatedProperty::LocalPositionX, AnimationCurve::EaseInOut(t0, from, t1, to));
}

/// The curtains' opacity over the clip; a slide keeps them opaque after a fade left them clear.
void Opacity(AnimationClip& clip, float from, float to, float t1) {
    clip.Float("", "alpha", AnimationCurve::EaseInOut(0.0f, from, t1, to));
}

/// Closed curtains and a still logo that fade from `from` to `to` opacity.
AnimationClip Fade(const char* name, float from, float to, float seconds) {
    AnimationClip clip(name);
    Slide(clip, 0.0f, 0.0f, 0.0f, seconds);
    Engine::Clips::UniformScale(clip, "Logo", AnimationCurve::Constant(0.0f, seconds, 1.0f));
    Opacity(clip, from, to, seconds);
    clip.EndEvent("TriggerAnimationComplete");
    return clip;
}

std::shared_ptr<Engine::AnimatorController> CurtainAnimations() {
    AnimationClip in("AnimateIn");
    Slide(in, CURTAIN_WIDTH, 0.0f, 0.0f, CLOSE_SECONDS);
    Engine::Clips::UniformScale(in, "Logo",
                                AnimationCurve({{0.0f, 0.0f},
                                                {CLOSE_SECONDS - 0.1f, 0.0f},
                                                {CLOSE_SECONDS + 0.05f, 1.12f},
                                                {CLOSE_SECONDS + LOGO_POP_SECONDS, 1.0f}}));
    Opacity(in, 1.0f, 1.0f, CLOSE_SECONDS);
    in.EndEvent("TriggerAnimationComplete");
    AnimationClip out("AnimateOut");
    Engine::Clips::UniformScale(out, "Logo",
                                AnimationCurve::EaseInOut(0.0f, 1.0f, LOGO_POP_SECONDS * 0.75f, 0.0f));
    Slide(out, 0.0f, CURTAIN_WIDTH, LOGO_POP_SECONDS * 0.5f, LOGO_POP_SECONDS * 0.5f + OPEN_SECONDS);
    Opacity(out, 1.0f, 1.0f, OPEN_SECONDS);
    out.EndEvent("TriggerAnimationComplete");
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState(CurtainsOverlay::CLOSE_ANIMATION, std::move(in));
    controller->AddState(CurtainsOverlay::OPEN_ANIMATION, std::move(out));
    controller->AddState(CurtainsOverlay::FADE_CLOSE_ANIMATION, Fade("FadeIn", 0.0f, 1.0f, CLOSE_SECONDS));
    controller->AddState(CurtainsOverlay::FADE_OPEN_ANIMATION, Fade("FadeOut", 1.0f, 0.0f, OPEN_SECONDS));
    return controller;
}

} // namespace

LoadingOverlay* LoadingOverlay::Build() {
    if (LoadingOverlay* live = Instance()) return live;
    LoadingOverlay* overlay = nullptr;
    {
        Engine::BuildScope scope;
        GameObject* root = GameObject::Create("LoadingOverlay");
        auto* canvas = root->AddComponent<Engine::Canvas>();
        // Above every screen, overlay and the round's interface.
        canvas->m_SortingOrder = 30000;
        root->AddComponent<Engine::CanvasScaler>()->m_MatchWidthOrHeight = 1.0f;

        GameObject* curtains = GameObject::Create("Curtains", root);
        Engine::RectTransform::Of(curtains)->Stretch();
        curtains->AddComponent<Engine::CanvasGroup>();
        Curtain(curtains, "Left", true);
        Curtain(curtains, "Right", false);
        // The logo sits on a plate of its own, so that the seam does not run through it.
        GameObject* logo = GameObject::Create("Logo", curtains);
        Engine::RectTransform::Of(logo)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {860.0f, 420.0f});
        MenuStyle::Box(logo, "PlateRim", {}, {860.0f, 420.0f}, MenuStyle::Cyan().WithAlpha(0.6f), 60.0f);
        Engine::Image* plate =
            MenuStyle::Box(logo, "Plate", {}, {848.0f, 408.0f}, MenuStyle::Background(), 54.0f);
        MenuStyle::BuildLogo(logo, {0.0f, 20.0f}, 0.8f);
        for (Engine::Image* image : logo->GetComponentsInChildren<Engine::Image>(true))
            image->m_RaycastTarget = image == plate;
        auto* relay = curtains->AddComponent<AnimationEventRelay>();
        auto* animator = curtains->AddComponent<Engine::Animator>();
        animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
        animator->SetController(CurtainAnimations());
        auto* curtainsOverlay = curtains->AddComponent<CurtainsOverlay>();
        curtainsOverlay->m_Animator = animator;
        curtainsOverlay->m_Relay = relay;
        curtainsOverlay->m_LogoObjects.emplace_back(logo);
        // A touch on the logo squeaks.
        auto* logoTouch = plate->gameObject()->AddComponent<Engine::Button>();
        logoTouch->m_Transition = Engine::Transition::None;
        logoTouch->m_Navigation.mode = Engine::Navigation::Mode::None;
        Engine::Ref<CurtainsOverlay> target(curtainsOverlay);
        logoTouch->onClick.Add([target] {
            if (CurtainsOverlay* c = target.get()) c->Evt_LogoTouch();
        });

        Engine::Image* black = MenuStyle::FillImage(root, "Blackout", Color::black());
        auto* group = black->gameObject()->AddComponent<Engine::CanvasGroup>();

        overlay = root->AddComponent<LoadingOverlay>();
        overlay->m_OverlayCamera = canvas;
        overlay->m_BlackoutOverlay = group;
        overlay->m_Curtains = curtainsOverlay;
    }
    return overlay;
}

} // namespace Plonkett::UI
