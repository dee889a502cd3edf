// Builders for the shooters: the spinning turret and the space ship with its bullets, as pieces of a
// composite obstacle and as whole obstacles for the catalogue.
#pragma once
#include "engine/base/Vector2.h"

namespace Engine {
class GameObject;
}

namespace Plonkett::Scenes {

/// A turret whose mouth of this radius catches the puck.
Engine::GameObject* MakeSpinningTurret(Engine::GameObject* parent, const char* name, Engine::Vector2 at,
                                       float radius);
/// A ship patrolling the middle of the field.
Engine::GameObject* MakeSpaceShip(Engine::GameObject* parent, const char* name, Engine::Vector2 at);

Engine::GameObject* SpinningTurretObstacle(Engine::GameObject* group);
Engine::GameObject* SpaceShipObstacle(Engine::GameObject* group);

} // namespace Plonkett::Scenes
