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
#include "fsm/BasicFSM.h"
#include "game/ConstantGameUI.h"
#include "game/FieldCameraFit.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/InGameMessage.h"
#include "game/TouchTracker.h"
#include "game/obstacles/GameObstacleManager.h"
#include "game/states/GenericState_Timed.h"
#include "game/states/State_GamePlay.h"
#include "game/states/State_StartAwaitingReady.h"
#include "prefabs/ObstaclePieces.h"

namespace Plonkett::Scenes {

using namespace Engine;
using namespace Plonkett::Game;
using Corvane::Utils::BasicFSM::BasicFSMRoot;

namespace {

Label* WorldLabel(GameObject* parent, const char* name, Vector3 at, float size, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(at);
    auto* label = g->AddComponent<Label>();
    label->m_FontSize = size;
    label->m_Color = color;
    label->SetSize({12.0f, 1.2f});
    label->m_SortingOrder = 50;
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
    RectTransform::Of(zones)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    zones->AddComponent<Image>()->SetColor(Color::clear()); // takes the pointer-downs over the whole field
    return zones->AddComponent<TouchTracker>();
}

GameObject* TouchPrompt(GameObject* parent, const char* name, float x) {
    GameObject* g = GameObject::Create(name, parent);
    Label* label = WorldLabel(g, "Label", {x, -2.0f, 0}, 0.45f, Color{1, 1, 1, 0.85f});
    label->SetText("Hold here");
    return g;
}

} // namespace

void BuildGameController(Scene& scene) {
    GameObject* root = GameObject::Create("GameController", scene);
    root->AddComponent<Plonkett::Core::RequireGameServices>();

    GameObject* cameraObject = GameObject::Create("GameCamera", root);
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->m_BackgroundColor = Color::FromRGB(0x0B0D18);
    cameraObject->AddComponent<FieldCameraFit>();

    TouchTracker* tracker = BuildTouchZones(root);

    GameObject* logicObject = GameObject::Create("GameLogic", root);
    auto* state = logicObject->AddComponent<GameState>();
    auto* logic = logicObject->AddComponent<GameLogic>();
    logic->m_GameCamera = camera;
    logic->m_TouchTracker = tracker;
    logic->m_GameState = state;
    auto* obstacles = logicObject->AddComponent<GameObstacleManager>();
    obstacles->m_ExtraLifeObstacle = MakeExtraLifeObstacle(root);
    logic->m_ObstacleManager = obstacles;

    GameObject* hud = GameObject::Create("ConstantGameUI", root);
    auto* score = hud->AddComponent<ConstantGameUI>();
    score->m_GameState = state;
    score->m_PointsLabel = WorldLabel(hud, "Points", {0, 4.1f, 0}, 0.5f, Color::white());

    GameObject* messageObject = GameObject::Create("InGameMessage", root);
    auto* message = messageObject->AddComponent<InGameMessage>();
    message->m_Label = WorldLabel(messageObject, "Label", {0, 1.5f, 0}, 0.7f, Color::FromRGB(0xFFD23F));
    auto controller = std::make_shared<AnimatorController>();
    // The label shows while "Animating" plays: visible, then fading out over its last half second.
    AnimationClip showing;
    showing.SetName("Animating").SetLength(2.0f);
    showing.Active("Label", AnimationCurve::Stepped({{0.0f, 1.0f}, {2.0f, 0.0f}}));
    showing.Alpha("Label", AnimationCurve::Linear(1.5f, 1.0f, 2.0f, 0.0f));
    AnimationClip idle;
    idle.SetName("Idle").SetLength(0.0f);
    controller->AddState("Idle", std::move(idle));
    controller->AddState("Animating", std::move(showing));
    messageObject->AddComponent<Animator>()->SetController(controller);

    // The round's flow: wait for both zones, play, and after a lost round wait to start a new one.
    GameObject* machineObject = GameObject::Create("RoundStates", root);
    auto* machine = machineObject->AddComponent<BasicFSMRoot>();
    GameObject* waitObject = GameObject::Create("AwaitingReady", machineObject);
    auto* awaiting = waitObject->AddComponent<State_StartAwaitingReady>();
    GameObject* playObject = GameObject::Create("GamePlay", machineObject);
    auto* play = playObject->AddComponent<State_GamePlay>();
    GameObject* overObject = GameObject::Create("RoundOver", machineObject);
    auto* over = overObject->AddComponent<GenericState_Timed>();
    GameObject* restartObject = GameObject::Create("AwaitingRestart", machineObject);
    auto* restart = restartObject->AddComponent<State_StartAwaitingReady>();
    GameObject* scoredObject = GameObject::Create("VersusPlayerScored", machineObject);
    auto* scored = scoredObject->AddComponent<GenericState_Timed>();

    awaiting->m_TouchTracker = tracker;
    awaiting->m_ReadyCountdownState = play;
    awaiting->m_LeftTouchPanel = TouchPrompt(waitObject, "LeftTouchPanel", -5.0f);
    awaiting->m_RightTouchPanel = TouchPrompt(waitObject, "RightTouchPanel", 5.0f);
    play->m_TouchTracker = tracker;
    play->m_GameLogic = logic;
    play->m_ReleasedState = awaiting;
    over->m_DisplayTime = 1.5f;
    over->m_NextState = restart;
    WorldLabel(overObject, "Label", {0, 0.5f, 0}, 0.8f, Color::white())->SetText("Round over");
    restart->m_TouchTracker = tracker;
    restart->m_ReadyCountdownState = play;
    restart->m_ResetGame = true;
    restart->m_LeftTouchPanel = TouchPrompt(restartObject, "LeftTouchPanel", -5.0f);
    restart->m_RightTouchPanel = TouchPrompt(restartObject, "RightTouchPanel", 5.0f);
    scored->m_DisplayTime = 1.0f;
    scored->m_NextState = awaiting;
    WorldLabel(scoredObject, "Label", {0, 0.5f, 0}, 0.8f, Color::white())->SetText("Point!");

    machine->m_InitPoint = Corvane::Utils::BasicFSM::BasicFSMInitPoint::Start;
    logic->m_StateMachine = machine;
    logic->m_PostInitState = awaiting;
    logic->m_GameOverState = over;
    logic->m_VersusPlayerScoredState = scored;
    logic->m_VersusGameOverState = over;
}

} // namespace Plonkett::Scenes
