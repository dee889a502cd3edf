// The main menu scene: the screen controller with one builder per screen.
#pragma once

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Plonkett::Scenes {

void BuildMainMenu(Engine::Scene& scene);

/// Each builds one screen under the controller's object; the menus replace them one by one.
Engine::GameObject* BuildTitleScreen(Engine::GameObject* screens);
Engine::GameObject* BuildSettingsScreen(Engine::GameObject* screens);
Engine::GameObject* BuildCreditsScreen(Engine::GameObject* screens);
Engine::GameObject* BuildLevelSelectScreen(Engine::GameObject* screens);

} // namespace Plonkett::Scenes
