/*
 * Builds the main menu under one root: camera, a canvas with background bands and the screens, and
 * a separate canvas for dialogs. The order matters in several places: the bands are made before
 * the screens, the ScreenController is added after them, and the dialogs come last because the
 * level-select screen is given pointers to three of them. Each screen and dialog comes from its
 * own builder, and this code only joins them.
 */
#include "MainMenuScene.h"
#include "audio/GameAudio.h"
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
#include "menu/MenuScreenParts.h"
#include "prefabs/DialogPrefabs.h"
#include "ui/MainMenuScene.h"
#include "ui/MenuStyle.h"
#include "ui/RemoveCurtainsOnStart.h"
#include "ui/overlays/EarnLivesOverlay.h"
#include "ui/overlays/HighScoresOverlay.h"
#include "ui/overlays/QuitOverlay.h"
#include "ui/screens/CreditsScreen.h"
#include "ui/screens/GameScreen.h"
#include "ui/screens/LevelSelectScreen.h"
#include "ui/screens/ScreenController.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/screens/TitleScreen.h"

namespace Plonkett::Scenes {

using namespace Engine;
using Plonkett::UI::MenuStyle;
namespace Screens = Plonkett::Screens;

void BuildMainMenu(Scene& scene) {
    GameObject* root = GameObject::Create("MainMenu", scene);
    root->AddComponent<Core::RequireGameServices>();
    root->AddComponent<UI::MainMenuScene>();
    root->AddComponent<UI::RemoveCurtainsOnStart>();
    GameAudio::AddMusicEmitter(GameObject::Create("Music", root), "MusicEventBank/Menu");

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
    // Runs while the bands are the only images made on this canvas. After the screens were built
    // it would also reach their images and stop them taking the pointer.
    for (Image* band : canvasObject->GetComponentsInChildren<Image>(true))
        band->m_RaycastTarget = false;
    GameObject::Create("EventSystem", root)->AddComponent<EventSystem>();

    GameObject* screens = GameObject::Create("Screens", canvasObject);
    // Fills the canvas, so the screens below are laid out against its whole area.
    RectTransform::Of(screens)->Stretch();
    BuildTitleScreen(screens);
    BuildSettingsScreen(screens);
    BuildCreditsScreen(screens);
    // The round's own screen: listed with the others, never shown from the menu.
    Menu::ScreenRoot<Screens::GameScreen>(screens, "GameScreen");
    // Kept, unlike the results of the other screen builders, because its overlays are connected
    // further down.
    GameObject* levelSelect = BuildLevelSelectScreen(screens);
    // Added once all five screens stand beneath it, so they are already there when the controller
    // starts.
    screens->AddComponent<Screens::ScreenController>();

    // A child of the root, not of the menu's canvas, so dialogs stay outside the objects the
    // ScreenController sits above.
    GameObject* dialogs = BuildDialogsCanvas(root);
    // The builder has to return the very object that carries LevelSelectScreen, since the next
    // three lines write through this pointer.
    auto* home = levelSelect->GetComponent<Screens::LevelSelectScreen>();
    home->m_EarnLivesOverlay = BuildEarnLivesDialog(dialogs);
    home->m_HighScoresOverlay = BuildHighScoresDialog(dialogs);
    home->m_QuitOverlay = BuildQuitDialog(dialogs);
    // Shares the dialogs' canvas, but no screen is given a pointer to it here.
    BuildStorageWarning(dialogs);
}

} // namespace Plonkett::Scenes
