/*
 * Builds the splash scene and the initialisation scene as object trees, with no asset behind them.
 * In the splash, an Animator on the root moves the logo and tagline by path and fires named
 * events, while BootstrapApp holds the animator and the progress component holds BootstrapApp with
 * the bar's two rectangles. The strings in the clips must therefore match the object names given
 * in BuildBoot. The initialisation scene is a list of service-creating functions, each wrapped in
 * a task object and handed to the Initializer.
 */
#include "BootScene.h"
#include "core/BootstrapApp.h"
#include "core/BootstrapSplashProgress.h"
#include "core/GameServices.h"
#include "core/Initializer.h"
#include "core/InitializerTaskHelper.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "localization/ui/LocalizedLabelOnLoad.h"
#include "ui/MenuStyle.h"

namespace Plonkett::Scenes {

using namespace Engine;
using Corvane::Core::Bootstrap::BootstrapApp;
using Plonkett::UI::MenuStyle;

namespace {

constexpr float TRACK_WIDTH = 640.0f;
// Half of this, 7 units, is the corner radius of both track and fill, which rounds their ends into
// half circles.
constexpr float TRACK_HEIGHT = 14.0f;

/// The splash: the logo pops up, the tagline fades in; a tap once the first scene is ready cuts it short.
std::shared_ptr<AnimatorController> SplashAnimations() {
    AnimationClip splash("Splash");
    // The last curve ends at 0.75 s, so with a length of 1.4 s the finished picture stands for
    // 0.65 s.
    splash.SetLength(SPLASH_SECONDS);
    // The logo overshoots to 1.1 at 0.32 s and settles at 1.0 by 0.45 s; the tagline starts fading
    // in at 0.35 s, while it is still settling.
    Clips::UniformScale(splash, "Canvas/Logo", AnimationCurve({{0.0f, 0.0f}, {0.32f, 1.1f}, {0.45f, 1.0f}}));
    splash.Float("Canvas/Tagline", "color.a", AnimationCurve::EaseInOut(0.35f, 0.0f, 0.75f, 1.0f));
    // Skipping is announced at 0.2 s, well before the required part ends at 0.6 s.
    splash.Event(0.2f, "AnimEvent_IsInterruptible");
    splash.Event(0.6f, "AnimEvent_RequiredSplashScreensComplete");
    splash.EndEvent("AnimEvent_SplashSequenceComplete");
    AnimationClip skipped("Skipped");
    skipped.SetLength(0.05f);
    skipped.StartEvent("AnimEvent_IsNotInterruptible");
    // The same closing event as in the full splash, so code waiting for the end of the sequence
    // needs no second case for a skip.
    skipped.EndEvent("AnimEvent_SplashSequenceComplete");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Splash", std::move(splash));
    controller->AddState("Skipped", std::move(skipped));
    controller->AddParameter("UserInterrupted", AnimatorParameterType::Trigger);
    controller->AddParameter("RequiredScenesLoaded", AnimatorParameterType::Bool);
    // Both conditions sit on one transition: a tap alone does not leave the splash, and neither
    // does loading alone. No transition leads back from Skipped.
    controller->AddTransition("Splash", "Skipped")
        .When("UserInterrupted", AnimatorConditionMode::If)
        .When("RequiredScenesLoaded", AnimatorConditionMode::If);
    return controller;
}

} // namespace

void BuildBoot(Scene& scene) {
    GameObject* root = GameObject::Create("Boot", scene);
    GameObject* cameraObject = GameObject::Create("SplashCamera", root);
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->m_BackgroundColor = MenuStyle::Background();

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->m_MatchWidthOrHeight = 1.0f;
    MenuStyle::BuildLogo(canvasObject, {0.0f, 80.0f});
    Label* tagline =
        MenuStyle::Text(canvasObject, "Tagline", "Two paddles. One puck. Keep it alive.", {0.0f, -170.0f},
                        {1400.0f, 70.0f}, MenuStyle::BODY_SIZE, MenuStyle::Muted());
    // Matches the start of the clip's fade, so the tagline does not show at full strength before
    // the animator first runs.
    tagline->SetColor(MenuStyle::Muted().WithAlpha(0.0f));
    // The tables load while the splash plays: the English words stand until then.
    auto* localized = tagline->gameObject()->AddComponent<Ostrel::UI::LocalizedLabelOnLoad>();
    localized->m_Path = "splash_tagline";
    localized->m_Label = tagline;

    Image* track = MenuStyle::Box(canvasObject, "ProgressTrack", {0.0f, -340.0f}, {TRACK_WIDTH, TRACK_HEIGHT},
                                  MenuStyle::Panel(), TRACK_HEIGHT * 0.5f);
    GameObject* fillObject = GameObject::Create("Fill", track->gameObject());
    RectTransform* fill = RectTransform::Of(fillObject);
    // Anchors and pivot lie at the middle of the track's left edge and the width starts at 0: the
    // bar begins empty, and widening it moves only its right end.
    fill->Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {0.0f, TRACK_HEIGHT});
    auto* fillImage = fillObject->AddComponent<Image>();
    fillImage->m_Shape = ImageShape::RoundedRectangle;
    fillImage->m_CornerRadius = TRACK_HEIGHT * 0.5f;
    fillImage->SetColor(MenuStyle::Cyan());

    auto* animator = root->AddComponent<Animator>();
    // The splash keeps its pace even if the game's time scale is changed or set to zero.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // The animator sits on the root because the clip paths, such as "Canvas/Logo", start below it.
    animator->SetController(SplashAnimations());
    auto* boot = root->AddComponent<BootstrapApp>();
    boot->m_SpashAnimator = animator;
    auto* progress = root->AddComponent<Corvane::Core::Bootstrap::BootstrapSplashProgress>();
    progress->m_Bootstrap = boot;
    progress->m_Track = RectTransform::Of(track->gameObject());
    progress->m_Fill = fill;
}

void BuildInitializer(Scene& scene) {
    using Corvane::Core::Init::InitializerTaskHelper;
    using Plonkett::Core::GameServices;
    GameObject* root = GameObject::Create("Initializer", scene);
    auto* initializer = root->AddComponent<Corvane::Core::Init::Initializer>();
    // Plain function pointers, so a task carries no state of its own; an entry has to be callable
    // without arguments.
    const std::pair<const char*, void (*)()> tasks[] = {
        {"AudioRig", &GameServices::CreateAudioRig},
        {"Localization", &GameServices::CreateLocalization},
        {"PersistenceRelay", &GameServices::CreatePersistenceRelay},
        {"InputManager", &GameServices::CreateInputManager},
        {"AppServices", &GameServices::CreateAppServices},
        {"LoadingOverlay", &GameServices::CreateLoadingOverlay},
    };
    for (auto [name, call] : tasks) {
        auto* task = GameObject::Create(name, root)->AddComponent<InitializerTaskHelper>();
        task->m_WaitForTaskComplete = true;
        task->TaskToExecute.push_back(call);
        // The list keeps the order of the table, AudioRig first and LoadingOverlay last, so moving
        // a row also moves its task.
        initializer->m_InitTasks.push_back(task);
    }
}

} // namespace Plonkett::Scenes
