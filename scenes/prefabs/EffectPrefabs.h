// The pooled effects of a round (the impact burst and the puck's explosion), the pool that hands them
// out, and the light flash that bumpers and paddles give when the puck hits them.
#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Prefab.h"

namespace Engine {
class GameObject;
}

namespace Plonkett::Game::Effects {
class PooledFX;
}

namespace Plonkett::Scenes {

/// Sparks in the puck's colour, a splash and a glow in the surface's colour, and a short light.
Engine::Prefab PuckImpactEffectPrefab();
/// Debris all round, a jet along the puck's travel, smoke, a white core and a light, in the puck's colour.
Engine::Prefab PuckExplosionEffectPrefab();
/// The "PooledFX" node under `parent` with both templates set.
Game::Effects::PooledFX* MakePooledFX(Engine::GameObject* parent);
/// A light under `object` that flashes in `color` when the puck hits the object's collider.
void AddHitFlash(Engine::GameObject* object, Engine::Color color, float range, float intensity = 1.2f);

} // namespace Plonkett::Scenes
