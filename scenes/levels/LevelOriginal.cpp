/*
 * Assembles the neon level from frame, obstacles and decor, and supplies the colour sets behind
 * its look. BuildLevelOriginal makes the frame first, because the obstacles hang below the
 * GameLevel on its root and the decor works on its walls and paddles. The menu thumbnail also
 * reads OriginalNeon, so a colour changed there shows in both places.
 */
#include "levels/LevelOriginal.h"
#include "engine/scene/GameObject.h"
#include "game/GameLevel.h"
#include "levels/LevelGeometry.h"
#include "levels/NeonDecor.h"
#include "levels/OriginalObstacles.h"
#include "prefabs/PuckPrefab.h"

namespace Plonkett::Scenes {

LevelStyle OriginalStyle(bool withMusic) {
    LevelStyle style;
    style.background = Engine::Color::FromRGB(0x0A1030);
    style.wall = Engine::Color::FromRGB(0x141E52);
    style.paddle = Engine::Color::FromRGB(0xF2F4FF);
    style.puck = Engine::Color::FromRGB(0xFFD23F);
    // A deep violet behind each paddle, edged by a neon goal line.
    style.endZone = Engine::Color::FromRGB(0x1E1548);
    style.goalLine = Engine::Color::FromRGB(0xE07CFF);
    // Without music the field keeps whatever LevelStyle sets by default.
    if (withMusic) style.music = "MusicEventBank/LevelOriginal";
    return style;
}

NeonStyle OriginalNeon() {
    NeonStyle neon;
    neon.grid = Engine::Color{0.25f, 0.45f, 1.0f, 0.12f};
    neon.centre = Engine::Color{0.35f, 0.6f, 1.0f, 0.35f};
    neon.wallEdge = Engine::Color::FromRGB(0x3FE0FF);
    neon.paddleGlow = Engine::Color::FromRGB(0x7FD8FF);
    return neon;
}

void BuildLevelOriginal(Engine::Scene& scene) {
    Engine::GameObject* root = BuildLevelFrame(scene, "LevelOriginal", OriginalStyle());
    auto* level = root->GetComponent<Game::GameLevel>();
    BuildOriginalObstacles(level->CommonObstaclesParent);
    AddNeonDecor(root, *level, OriginalNeon());
}

} // namespace Plonkett::Scenes
