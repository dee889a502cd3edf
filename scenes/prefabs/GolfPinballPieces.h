// Builders for the golf hole and the pinball fixtures (flippers, a target set with its multi-ball
// spawn point), as pieces and as whole obstacles for the catalogue.
#pragma once
#include "engine/base/Vector2.h"
#include <vector>

namespace Engine {
class GameObject;
}

namespace Plonkett::Scenes {

struct HoleExit {
    Engine::Vector2 at;
    /// Direction the puck leaves in, degrees (0 = right).
    float degrees;
};

/// A golf hole with its exits (placed beside it under the same parent).
Engine::GameObject* MakeGolfHole(Engine::GameObject* parent, const char* name, Engine::Vector2 at,
                                 const std::vector<HoleExit>& exits);
/// A flipper pivoting at `at`, its bar along `degrees`, swinging by `swing` degrees.
Engine::GameObject* MakePinballFlipper(Engine::GameObject* parent, const char* name, Engine::Vector2 at,
                                       float degrees, float swing);
/// A row of `count` targets centred on `at`; multi-ball pucks appear at `spawn`.
Engine::GameObject* MakePinballTargets(Engine::GameObject* parent, Engine::Vector2 at, int count,
                                       Engine::Vector2 spawn);

Engine::GameObject* GolfHoleObstacle(Engine::GameObject* group);
/// The pinball table's fixtures, in play all the time: two flippers and a target set with its
/// multi-ball spawn, under a "Table" node of `parent`.
Engine::GameObject* BuildPinballTable(Engine::GameObject* parent);
/// The same pieces as a composite obstacle that enters and leaves (for the obstacle gallery).
Engine::GameObject* PinballObstacle(Engine::GameObject* group);

} // namespace Plonkett::Scenes
