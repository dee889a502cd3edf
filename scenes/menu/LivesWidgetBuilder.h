// The lives widget of the menus: the count of extra lives in a ring that empties towards the next
// regenerated life, with the wait in words beside it.
#pragma once
#include "engine/base/Vector2.h"

namespace Engine {
class GameObject;
}

namespace Plonkett::Scenes::Menu {

/// Side of the round dial; a button can sit beside it.
inline constexpr float LIVES_DIAL_SIZE = 120.0f;

/// Anchored at the parent's top-left corner, `offset` in from it; returns the widget's root.
Engine::GameObject* BuildLivesWidget(Engine::GameObject* parent, Engine::Vector2 offset);

} // namespace Plonkett::Scenes::Menu
