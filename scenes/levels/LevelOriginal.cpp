#include "levels/LevelOriginal.h"
#include "engine/scene/GameObject.h"
#include "game/GameLevel.h"
#include "levels/LevelGeometry.h"
#include "levels/OriginalObstacles.h"
#include "prefabs/PuckPrefab.h"

namespace Plonkett::Scenes {

LevelStyle OriginalStyle(bool withMusic) {
    LevelStyle style;
    style.background = Engine::Color::FromRGB(0x101426);
    style.wall = Engine::Color::FromRGB(0x3A4A7A);
    style.paddle = Engine::Color::FromRGB(0xF2F4FF);
    style.puck = Engine::Color::FromRGB(0xFFD23F);
    if (withMusic) style.music = "MusicEventBank/LevelOriginal";
    return style;
}

void BuildLevelOriginal(Engine::Scene& scene) {
    Engine::GameObject* root = BuildLevelFrame(scene, "LevelOriginal", OriginalStyle());
    BuildOriginalObstacles(root->GetComponent<Game::GameLevel>()->CommonObstaclesParent);
}

} // namespace Plonkett::Scenes
