// The puck of the levels: a gravity-free dynamic body that bounces without losing speed, drawn by a
// soft-body disc.
#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Prefab.h"

namespace Plonkett::Scenes {

inline constexpr float PUCK_RADIUS = 0.25f;

Engine::Prefab PuckPrefab(Engine::Color color);

} // namespace Plonkett::Scenes
