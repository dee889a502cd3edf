// A picture of each level drawn in its own look, from shapes: Original's neon blue field, Pinball's felt
// and chrome, EightBit's blocky pixels, MiniGolf's grass and sand, Dark's one pool of light.
#pragma once
#include "engine/base/Vector2.h"
#include "game/GameLevelId.h"

namespace Engine {
class GameObject;
}

namespace Plonkett::Scenes::Menu {

/// A rectangle of `size` centred in the parent holding the level's picture; nothing in it takes touches.
Engine::GameObject* BuildLevelArt(Engine::GameObject* parent, Game::GameLevelId level, Engine::Vector2 size);

/// The large, soft version behind the carousel: the level's ground with two glows of its colours,
/// filling the parent.
Engine::GameObject* BuildLevelBackdrop(Engine::GameObject* parent, Game::GameLevelId level);

} // namespace Plonkett::Scenes::Menu
