// Builders for the force-field pieces: a vortex, a wind tunnel, a velocity-flip zone and a pair of
// teleporter portals, each a piece of a composite obstacle that any level can place.
#pragma once
#include "engine/base/Vector2.h"

namespace Engine {
class GameObject;
}

namespace Plonkett::Scenes {

/// A vortex of this radius pulling with `maxForce` at its centre.
Engine::GameObject* MakeVortex(Engine::GameObject* parent, const char* name, Engine::Vector2 at, float radius,
                               float maxForce);
/// A wind tunnel whose windy end is at `at`, blowing towards `degrees` (0 = right, 90 = up).
Engine::GameObject* MakeWindTunnel(Engine::GameObject* parent, const char* name, Engine::Vector2 at,
                                   Engine::Vector2 size, float degrees, float maxForce);
/// A velocity-flip zone of this size.
Engine::GameObject* MakeVelocityFlip(Engine::GameObject* parent, const char* name, Engine::Vector2 at,
                                     Engine::Vector2 size);
/// Two portals, each sending the puck to the other at the same offset.
void MakeTeleporterPair(Engine::GameObject* parent, Engine::Vector2 a, Engine::Vector2 b, float radius);

} // namespace Plonkett::Scenes

namespace Plonkett::Scenes {

// Whole obstacles (composites) of one kind each, under a group node.
Engine::GameObject* VortexObstacle(Engine::GameObject* group);
Engine::GameObject* WindTunnelObstacle(Engine::GameObject* group);
Engine::GameObject* VelocityFlipObstacle(Engine::GameObject* group);
Engine::GameObject* TeleporterObstacle(Engine::GameObject* group);

} // namespace Plonkett::Scenes
