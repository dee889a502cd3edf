// The Original level's obstacle groups over difficulty levels 0 to 3.
#pragma once

namespace Engine {
class GameObject;
}

namespace Plonkett::Scenes {

/// Builds the groups below the level's CommonObstaclesParent.
void BuildOriginalObstacles(Engine::GameObject* obstaclesParent);

} // namespace Plonkett::Scenes
