// Where a puck will cross a paddle's line if nothing but the two walls is in its way: the straight path
// folded at the walls, as a player reads a bank shot.
#pragma once
#include "engine/base/Vector2.h"

namespace Plonkett::Game {

struct PuckCrossing {
    /// The puck is moving towards the line at all.
    bool coming = false;
    /// Seconds until the crossing (only when coming).
    float time = 0.0f;
    /// Height of the puck's centre at the crossing (only when coming).
    float y = 0.0f;
};

/// `yLimit` is the highest height the puck's centre reaches before it bounces (wall minus radius).
PuckCrossing PredictCrossing(Engine::Vector2 position, Engine::Vector2 velocity, float lineX, float yLimit);

} // namespace Plonkett::Game
