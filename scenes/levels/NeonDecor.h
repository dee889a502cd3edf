// The Original level's neon arcade dressing: a faint grid on the deep blue field, a dashed centre line
// and circle, glowing edges along the walls (whose splashes take the edge's colour) and a glow around
// each paddle. Decor only: no colliders.
#pragma once
#include "engine/base/Color.h"

namespace Engine {
class GameObject;
}

namespace Plonkett::Game {
class GameLevel;
}

namespace Plonkett::Scenes {

struct NeonStyle {
    Engine::Color grid;
    Engine::Color centre;
    Engine::Color wallEdge;
    Engine::Color paddleGlow;
};

/// Dresses the level built under `root` (its frame must be built already).
void AddNeonDecor(Engine::GameObject* root, Game::GameLevel& level, const NeonStyle& style);
/// A glowing edge along the inner face of both walls, across the whole art, under `parent`; with
/// `overDarkness` it shows at its own brightness on a darkened field.
void AddWallEdges(Engine::GameObject* parent, Engine::Color color, bool overDarkness = false);
/// Gives every round bumper under `parent` a bright rim and a soft glow in its own colour, on its art so
/// that they scale with it.
void AddNeonRims(Engine::GameObject* parent);

} // namespace Plonkett::Scenes
