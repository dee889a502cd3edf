/*
 * Builds a scene around a single panel: a camera, a canvas and an event system under one root,
 * with ControlsPanel filling the canvas. The canvas must exist first, since the panel is built
 * below it.
 */
#include "ControlsScene.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "ui/ControlsPanel.h"
#include "ui/MenuStyle.h"

namespace Plonkett::Scenes {

using namespace Engine;

void BuildControls(Scene& scene) {
    GameObject* root = GameObject::Create("Controls", scene);
    GameObject* cameraObject = GameObject::Create("MenuCamera", root);
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->m_BackgroundColor = UI::MenuStyle::Background();
    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->m_MatchWidthOrHeight = 1.0f;
    // The scene brings its own event system so that the panel can receive input without a menu
    // scene.
    GameObject::Create("EventSystem", root)->AddComponent<EventSystem>();
    UI::ControlsPanel::Build(canvasObject);
}

} // namespace Plonkett::Scenes
