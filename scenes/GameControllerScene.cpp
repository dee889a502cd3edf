/*
 * Assembles the game scene under one root and connects its parts by pointer. The touch zones come
 * first because their tracker is handed to GameLogic and later to the round flow; GameState is
 * shared by GameLogic and the score display. Score and message are labels placed in world units,
 * while touch input lies on a canvas of its own. The round flow is built near the end, when
 * GameLogic has received its camera, tracker, state, obstacle manager and message.
 */
#include "GameControllerScene.h"
#include "core/RequireGameServices.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ConstantGameUI.h"
#include "game/FieldCameraFit.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/InGameMessage.h"
#include "game/OpenRoundKeeper.h"
#include "game/TouchTracker.h"
#include "game/controls/DesktopControls.h"
#include "game/obstacles/GameObstacleManager.h"
#include "prefabs/DialogPrefabs.h"
#include "prefabs/EffectPrefabs.h"
#include "prefabs/ObstaclePieces.h"
#include "prefabs/RoundFlowPrefab.h"
#include "ui/RemoveCurtainsOnStart.h"

namespace Plonkett::Scenes {

using namespace Engine;
using namespace Plonkett::Game;

namespace {

// Gives the settings shared by the score, lives and message labels: a box 12 by 1.2 units and one
// sorting order. SideLabel starts from it too and then replaces the box.
Label* WorldLabel(GameObject* parent, const char* name, Vector3 at, float size, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(at);
    auto* label = g->AddComponent<Label>();
    label->m_FontSize = size;
    label->m_Color = color;
    label->SetSize({12.0f, 1.2f});
    // Higher than the touch canvas's 10, which keeps the labels later in the sorting than the
    // zones.
    label->m_SortingOrder = 50;
    return label;
}

/// A caption of the score line, its box reaching away from the centre.
Label* SideLabel(GameObject* parent, const char* name, Vector3 at, Color color,
                 Label::HorizontalAlignment align) {
    constexpr float WIDTH = 3.4f;
    Label* label = WorldLabel(parent, name, at, 0.32f, color);
    label->SetSize({WIDTH, 1.0f});
    label->m_HorizontalAlignment = align;
    // The pivot is on the edge nearest the centre. A right-aligned caption at x = -1.6 covers -5.0
    // to -1.6, and a left-aligned one at 1.6 covers 1.6 to 5.0, so longer text grows outwards and
    // leaves the points free.
    label->SetPivot({align == Label::HorizontalAlignment::Right ? 1.0f : 0.0f, 0.5f});
    return label;
}

TouchTracker* BuildTouchZones(GameObject* root) {
    GameObject* canvasObject = GameObject::Create("UI", root);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->m_SortingOrder = 10;
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->m_MatchWidthOrHeight = 1.0f;
    GameObject::Create("EventSystem", root)->AddComponent<EventSystem>();

    GameObject* zones = GameObject::Create("TouchZones", canvasObject);
    // Anchors from corner to corner with no extra size make the zone exactly as large as the
    // canvas, whatever the window's shape.
    RectTransform::Of(zones)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    zones->AddComponent<Image>()->SetColor(Color::clear()); // takes the pointer-downs over the whole field
    auto* tracker = zones->AddComponent<TouchTracker>();
    // Desktop controls get the same tracker that is returned to the caller, so GameLogic needs
    // just one source of input.
    zones->AddComponent<DesktopControls>()->m_TouchTracker = tracker;
    return tracker;
}

} // namespace

void BuildGameController(Scene& scene) {
    GameObject* root = GameObject::Create("GameController", scene);
    root->AddComponent<Plonkett::Core::RequireGameServices>();
    root->AddComponent<Plonkett::UI::RemoveCurtainsOnStart>();

    GameObject* cameraObject = GameObject::Create("GameCamera", root);
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->m_BackgroundColor = Color::FromRGB(0x0B0D18);
    cameraObject->AddComponent<FieldCameraFit>();

    // Must come before GameLogic is wired, since the tracker is made in here.
    TouchTracker* tracker = BuildTouchZones(root);
    MakePooledFX(root);

    GameObject* logicObject = GameObject::Create("GameLogic", root);
    auto* state = logicObject->AddComponent<GameState>();
    auto* logic = logicObject->AddComponent<GameLogic>();
    logic->m_GameCamera = camera;
    logic->m_TouchTracker = tracker;
    logic->m_GameState = state;
    auto* obstacles = logicObject->AddComponent<GameObstacleManager>();
    // The extra-life obstacle is made under the scene's root, not under GameLogic's object; the
    // manager only holds the pointer.
    obstacles->m_ExtraLifeObstacle = MakeExtraLifeObstacle(root);
    logic->m_ObstacleManager = obstacles;
    // The keeper sits on the same object as GameLogic and gets it by pointer.
    logicObject->AddComponent<OpenRoundKeeper>()->m_GameLogic = logic;

    GameObject* hud = GameObject::Create("ConstantGameUI", root);
    auto* score = hud->AddComponent<ConstantGameUI>();
    score->m_GameState = state;
    // Centred at x = 0 on the same height as the captions, in the gap of 3.2 units between their
    // inner edges.
    score->m_PointsLabel = WorldLabel(hud, "Points", {0, 4.1f, 0}, 0.5f, Color::white());
    // Captions either side of the numbers, the lives held beneath them: the corners hold the waiting
    // screen's buttons.
    const Color caption = Color::white().WithAlpha(0.6f);
    score->m_LeftCaption =
        SideLabel(hud, "LeftCaption", {-1.6f, 4.1f, 0}, caption, Label::HorizontalAlignment::Right);
    score->m_RightCaption =
        SideLabel(hud, "RightCaption", {1.6f, 4.1f, 0}, caption, Label::HorizontalAlignment::Left);
    // 0.65 units below the points and in the captions' smaller size, 0.32.
    score->m_LivesLabel = WorldLabel(hud, "Lives", {0, 3.45f, 0}, 0.32f, Color::FromRGB(0xFF7A9A));

    GameObject* messageObject = GameObject::Create("InGameMessage", root);
    auto* message = messageObject->AddComponent<InGameMessage>();
    message->m_Label = WorldLabel(messageObject, "Label", {0, 1.5f, 0}, 0.7f, Color::FromRGB(0xFFD23F));
    auto controller = std::make_shared<AnimatorController>();
    // The label shows while "Animating" plays: visible, then fading out over its last half second.
    AnimationClip showing;
    // The clip lasts 2 s: full strength up to 1.5 s, then the fade, which the two curves below
    // must end together with the clip.
    showing.SetName("Animating").SetLength(2.0f);
    // Switches the label's object off at 2.0 s, when its alpha has also reached 0. The path is
    // relative to the object with the Animator, so the child has to keep the name "Label".
    showing.Active("Label", AnimationCurve::Stepped({{0.0f, 1.0f}, {2.0f, 0.0f}}));
    showing.Alpha("Label", AnimationCurve::Linear(1.5f, 1.0f, 2.0f, 0.0f));
    AnimationClip idle;
    // No curves and no length: this state changes nothing on the label.
    idle.SetName("Idle").SetLength(0.0f);
    controller->AddState("Idle", std::move(idle));
    // The controller has no transitions or parameters, so neither state leads to the other by
    // itself; showing a message means asking for "Animating" by name.
    controller->AddState("Animating", std::move(showing));
    messageObject->AddComponent<Animator>()->SetController(controller);

    logic->m_InGameMessage = message;
    // Follows the wiring above, so the flow receives a GameLogic whose pointers are already set.
    BuildRoundFlow(root, logic, tracker);
    // A save that fails at a round's end is said over the round's panels.
    BuildStorageWarning(BuildDialogsCanvas(root));
}

} // namespace Plonkett::Scenes
