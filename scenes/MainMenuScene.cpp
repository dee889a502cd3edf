#include "MainMenuScene.h"
#include "core/RequireGameServices.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "prefabs/DialogPrefabs.h"
#include "ui/MainMenuScene.h"
#include "ui/MenuStyle.h"
#include "ui/RemoveCurtainsOnStart.h"
#include "ui/overlays/OverlaysManager.h"
#include "ui/screens/CreditsScreen.h"
#include "ui/screens/LevelSelectScreen.h"
#include "ui/screens/ScreenController.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/screens/TitleScreen.h"

namespace Plonkett::Scenes {

using namespace Engine;
using Plonkett::UI::MenuStyle;
namespace Screens = Plonkett::Screens;

namespace {

constexpr float TRANSITION_SECONDS = 0.25f;
constexpr const char* END_EVENT = "TriggerCurrentTransitionCallback";

/// The screen's root: fills the menu, fades and slides in and out by its named animations.
template <typename TScreen> TScreen* ScreenRoot(GameObject* screens, const char* name) {
    GameObject* g = GameObject::Create(name, screens);
    RectTransform::Of(g)->Stretch();
    g->AddComponent<CanvasGroup>();
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip in = Clips::FadeIn(TRANSITION_SECONDS);
    in.Curve("", AnimatedProperty::LocalScaleX,
             AnimationCurve::EaseInOut(0.0f, 1.04f, TRANSITION_SECONDS, 1.0f));
    in.Curve("", AnimatedProperty::LocalScaleY,
             AnimationCurve::EaseInOut(0.0f, 1.04f, TRANSITION_SECONDS, 1.0f));
    in.EndEvent(END_EVENT);
    AnimationClip out = Clips::FadeOut(TRANSITION_SECONDS);
    out.Curve("", AnimatedProperty::LocalScaleX,
              AnimationCurve::EaseInOut(0.0f, 1.0f, TRANSITION_SECONDS, 0.96f));
    out.Curve("", AnimatedProperty::LocalScaleY,
              AnimationCurve::EaseInOut(0.0f, 1.0f, TRANSITION_SECONDS, 0.96f));
    out.EndEvent(END_EVENT);
    controller->AddState(TScreen::TRANSITION_IN_ANIMATION_NAME, std::move(in));
    controller->AddState(TScreen::TRANSITION_OUT_ANIMATION_NAME, std::move(out));
    auto* animator = g->AddComponent<Animator>();
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->SetController(controller);
    auto* screen = g->AddComponent<TScreen>();
    screen->m_Animator = animator;
    return screen;
}

void Heading(GameObject* screen, const std::string& title, const std::string& subtitle) {
    MenuStyle::Text(screen, "Title", title, {0.0f, 300.0f}, {1600.0f, 140.0f}, MenuStyle::TITLE_SIZE,
                    MenuStyle::Text());
    MenuStyle::Box(screen, "Rule", {0.0f, 225.0f}, {240.0f, 8.0f}, MenuStyle::Accent(), 4.0f);
    MenuStyle::Text(screen, "Subtitle", subtitle, {0.0f, 160.0f}, {1600.0f, 80.0f}, MenuStyle::BODY_SIZE,
                    MenuStyle::Muted());
}

/// A button that calls the screen's handler on every click.
template <typename TScreen>
Button* ScreenButton(TScreen* screen, const char* name, const std::string& caption, Vector2 at, Color color,
                     void (TScreen::*handler)(), float width = 380.0f) {
    Button* button = MenuStyle::MakeButton(screen->gameObject(), name, caption, at,
                                           {width, MenuStyle::BUTTON_HEIGHT}, color);
    Ref<TScreen> target(screen);
    button->onClick.Add([target, handler] {
        if (TScreen* s = target.get()) (s->*handler)();
    });
    return button;
}

Button* BackButton(Screens::ScreenAbstract* screen) {
    return ScreenButton(screen, "Back", "Back", {0.0f, -330.0f}, MenuStyle::Panel(),
                        &Screens::ScreenAbstract::Evt_BackButtonClick);
}

} // namespace

GameObject* BuildTitleScreen(GameObject* screens) {
    auto* screen = ScreenRoot<Screens::TitleScreen>(screens, "TitleScreen");
    MenuStyle::BuildLogo(screen->gameObject(), {0.0f, 190.0f}, 0.9f);
    screen->m_InitialFocus = ScreenButton(screen, "Play", "Play", {-220.0f, -220.0f}, MenuStyle::Accent(),
                                          &Screens::TitleScreen::Evt_PlayClick);
    ScreenButton(screen, "Settings", "Settings", {220.0f, -220.0f}, MenuStyle::Panel(),
                 &Screens::TitleScreen::Evt_SettingsClick);
    MenuStyle::Text(screen->gameObject(), "Name", "Title screen", {0.0f, -380.0f}, {1200.0f, 60.0f},
                    MenuStyle::BODY_SIZE * 0.75f, MenuStyle::Muted());
    return screen->gameObject();
}

GameObject* BuildSettingsScreen(GameObject* screens) {
    auto* screen = ScreenRoot<Screens::SettingsScreen>(screens, "SettingsScreen");
    Heading(screen->gameObject(), "Settings", "Volumes and language come here");
    screen->m_InitialFocus = ScreenButton(screen, "Credits", "Credits", {0.0f, -60.0f}, MenuStyle::Accent(),
                                          &Screens::SettingsScreen::Evt_CreditsClick);
    BackButton(screen);
    return screen->gameObject();
}

GameObject* BuildCreditsScreen(GameObject* screens) {
    auto* screen = ScreenRoot<Screens::CreditsScreen>(screens, "CreditsScreen");
    Heading(screen->gameObject(), "Credits", "Made by the Plonkett team");
    screen->m_InitialFocus = BackButton(screen);
    return screen->gameObject();
}

GameObject* BuildLevelSelectScreen(GameObject* screens) {
    auto* screen = ScreenRoot<Screens::LevelSelectScreen>(screens, "LevelSelectScreen");
    MenuStyle::BuildLogo(screen->gameObject(), {0.0f, 250.0f}, 0.75f);
    MenuStyle::Text(screen->gameObject(), "Name", "Level select", {0.0f, 20.0f}, {1200.0f, 80.0f},
                    MenuStyle::BODY_SIZE, MenuStyle::Muted());
    screen->m_InitialFocus = ScreenButton(screen, "Play", "Play", {0.0f, -130.0f}, MenuStyle::Accent(),
                                          &Screens::LevelSelectScreen::Evt_PlayClick, 460.0f);
    ScreenButton(screen, "Settings", "Settings", {-250.0f, -300.0f}, MenuStyle::Panel(),
                 &Screens::LevelSelectScreen::Evt_SettingsClick);
    ScreenButton(screen, "Title", "Title", {250.0f, -300.0f}, MenuStyle::Panel(),
                 &Screens::LevelSelectScreen::Evt_TitleClick);
    return screen->gameObject();
}

void BuildMainMenu(Scene& scene) {
    GameObject* root = GameObject::Create("MainMenu", scene);
    root->AddComponent<Core::RequireGameServices>();
    root->AddComponent<UI::MainMenuScene>();
    root->AddComponent<UI::RemoveCurtainsOnStart>();

    GameObject* cameraObject = GameObject::Create("MenuCamera", root);
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->m_BackgroundColor = MenuStyle::Background();

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<Canvas>()->m_SortingOrder = 0;
    canvasObject->AddComponent<CanvasScaler>()->m_MatchWidthOrHeight = 1.0f;
    // Soft bands of colour behind every screen.
    MenuStyle::Box(canvasObject, "BandLow", {0.0f, -420.0f}, {4000.0f, 260.0f},
                   MenuStyle::Accent().WithAlpha(0.06f));
    MenuStyle::Box(canvasObject, "BandHigh", {0.0f, 430.0f}, {4000.0f, 200.0f},
                   MenuStyle::Cyan().WithAlpha(0.05f));
    for (Image* band : canvasObject->GetComponentsInChildren<Image>(true))
        band->m_RaycastTarget = false;
    GameObject::Create("EventSystem", root)->AddComponent<EventSystem>();

    GameObject* screens = GameObject::Create("Screens", canvasObject);
    RectTransform::Of(screens)->Stretch();
    BuildTitleScreen(screens);
    BuildSettingsScreen(screens);
    BuildCreditsScreen(screens);
    GameObject* levelSelect = BuildLevelSelectScreen(screens);
    screens->AddComponent<Screens::ScreenController>();

    GameObject* dialogsCanvas = GameObject::Create("DialogsUI", root);
    dialogsCanvas->AddComponent<Canvas>()->m_SortingOrder = 30;
    dialogsCanvas->AddComponent<CanvasScaler>()->m_MatchWidthOrHeight = 1.0f;
    GameObject* dialogs = GameObject::Create("Dialogs", dialogsCanvas);
    RectTransform::Of(dialogs)->Stretch();
    dialogs->AddComponent<UI::Overlays::OverlaysManager>();
    levelSelect->GetComponent<Screens::LevelSelectScreen>()->m_QuitOverlay = BuildQuitDialog(dialogs);
    BuildMessageDialog(dialogs);
}

} // namespace Plonkett::Scenes
