// The look of the loading overlay: two deep-blue curtains with folds and a glowing seam that slide in
// from the sides, the logo popping up where they meet, and a black layer for fades.
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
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

// The pivot lies on the inner edge, the right one for the left curtain and the left one for the
// right. At local x 0 both seams therefore meet at the centre, whatever the curtain's width.
GameObject* Curtain(GameObject* parent, const char* name, bool left) {
    GameObject* g = GameObject::Create(name, parent);
    Engine::RectTransform::Of(g)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {left ? 1.0f : 0.0f, 0.5f}, {},
                                      {CURTAIN_WIDTH, CURTAIN_HEIGHT});
    g->AddComponent<Engine::Image>()->SetColor(MenuStyle::Panel());
    // Folds: darker bands that narrow towards the seam.
    const float side = left ? -1.0f : 1.0f;
    // Positions count from the curtain's own centre. On the left curtain the folds run from x
    // -690, 70 wide, to x 590, 38 wide, and so end before the seam; the right curtain mirrors
    // them.
    for (int i = 0; i < 9; ++i) {
        const float x = side * (CURTAIN_WIDTH * 0.5f - 60.0f - static_cast<float>(i) * 160.0f);
        MenuStyle::Box(g, "Fold", {x, 0.0f}, {70.0f - static_cast<float>(i) * 4.0f, CURTAIN_HEIGHT},
                       Color::FromRGB(0x121834));
    }
    // For the left curtain this is 743, so the 10-wide seam covers 738 to 748, just inside the
    // edge at 750. The wider glow reaches 13 units past it.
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

// Both axes get the same curve to keep the logo's proportions; it is copied for the first and
// moved into the second.
void Scale(AnimationClip& clip, AnimationCurve curve) {
    clip.Curve("Logo", AnimatedProperty::LocalScaleX, curve);
    clip.Curve("Logo", AnimatedProperty::LocalScaleY, std::move(curve));
}

std::shared_ptr<Engine::AnimatorController> CurtainAnimations() {
    AnimationClip in("AnimateIn");
    Slide(in, CURTAIN_WIDTH, 0.0f, 0.0f, CLOSE_SECONDS);
    // The logo stays at nothing until 0.35 seconds, starts growing just before the curtains meet
    // at 0.45, overshoots to 1.12 at 0.5 and settles at 1 at 0.6. The end event thus comes after
    // the logo has settled, not when the curtains touch.
    Scale(in, AnimationCurve({{0.0f, 0.0f},
                              {CLOSE_SECONDS - 0.1f, 0.0f},
                              {CLOSE_SECONDS + 0.05f, 1.12f},
                              {CLOSE_SECONDS + LOGO_POP_SECONDS, 1.0f}}));
    in.EndEvent("TriggerAnimationComplete");
    AnimationClip out("AnimateOut");
    Scale(out, AnimationCurve::EaseInOut(0.0f, 1.0f, LOGO_POP_SECONDS * 0.75f, 0.0f));
    // The curtains leave at 0.075 seconds, while the logo is still shrinking until 0.1125, and are
    // fully apart at 0.525.
    Slide(out, 0.0f, CURTAIN_WIDTH, LOGO_POP_SECONDS * 0.5f, LOGO_POP_SECONDS * 0.5f + OPEN_SECONDS);
    out.EndEvent("TriggerAnimationComplete");
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState("AnimateIn", std::move(in));
    controller->AddState("AnimateOut", std::move(out));
    return controller;
}

} // namespace

LoadingOverlay* LoadingOverlay::Build() {
    // Repeated calls return the live overlay, so callers need not check for one first.
    if (LoadingOverlay* live = Instance()) return live;
    LoadingOverlay* overlay = nullptr;
    {
        Engine::BuildScope scope;
        GameObject* root = GameObject::Create("LoadingOverlay");
        auto* canvas = root->AddComponent<Engine::Canvas>();
        // Above every screen, overlay and the round's interface.
        canvas->m_SortingOrder = 30000;
        // Matching the height alone keeps the canvas height fixed and lets only the width vary
        // with the aspect, which is what the curtain sizes count on.
        root->AddComponent<Engine::CanvasScaler>()->m_MatchWidthOrHeight = 1.0f;

        GameObject* curtains = GameObject::Create("Curtains", root);
        Engine::RectTransform::Of(curtains)->Stretch();
        Curtain(curtains, "Left", true);
        Curtain(curtains, "Right", false);
        GameObject* logo = MenuStyle::BuildLogo(curtains, {0.0f, 20.0f}, 0.8f);
        auto* relay = curtains->AddComponent<AnimationEventRelay>();
        auto* animator = curtains->AddComponent<Engine::Animator>();
        // Lets the curtains move while game time is stopped. On scaled time a scene change from a
        // paused game would wait without end for them to close.
        animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
        animator->SetController(CurtainAnimations());
        auto* curtainsOverlay = curtains->AddComponent<CurtainsOverlay>();
        curtainsOverlay->m_Animator = animator;
        curtainsOverlay->m_Relay = relay;
        curtainsOverlay->m_LogoObjects.emplace_back(logo);

        // Created after the curtains, so that it draws over them. The image stays opaque black;
        // the group added next carries the fade's opacity.
        Engine::Image* black = MenuStyle::FillImage(root, "Blackout", Color::black());
        auto* group = black->gameObject()->AddComponent<Engine::CanvasGroup>();

        overlay = root->AddComponent<LoadingOverlay>();
        // Awake hides the layers through these pointers and skips those that are null, so they are
        // assigned before the build scope closes.
        overlay->m_OverlayCamera = canvas;
        overlay->m_BlackoutOverlay = group;
        overlay->m_Curtains = curtainsOverlay;
    }
    return overlay;
}

} // namespace Plonkett::UI
