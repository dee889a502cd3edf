// A picture of each level drawn in its own look, from shapes in the level's own colours and places: its
// field, walls, end zones and paddles, and a few of its signature pieces (Original's neon grid and
// bumpers, Pinball's pop bumpers and table lamps, EightBit's brick column on a pixel grid, MiniGolf's
// sand, windmill and hole, Dark's pools of light in the dark).
#pragma once
#include "engine/base/Vector2.h"
#include "game/GameLevelId.h"

namespace Engine {
class GameObject;
}

namespace Plonkett::Scenes::Menu {

/// A rectangle of `size` centred in the parent holding the level's picture; nothing in it takes touches.
Engine::GameObject* BuildLevelArt(Engine::GameObject* parent, Game::GameLevelId level, Engine::Vector2 size);

/// The large, soft version behind the carousel: the level's field colour with glows of its paddle and
/// puck colours, filling the parent.
Engine::GameObject* BuildLevelBackdrop(Engine::GameObject* parent, Game::GameLevelId level);

} // namespace Plonkett::Scenes::Menu
