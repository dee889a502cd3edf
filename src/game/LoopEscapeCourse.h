// A fresh course for a puck that has gone too long without a paddle hit (cycling between portals, held in
// a vortex's swirl, bouncing between pieces): the flattest-looking path on which nothing stands between
// the puck and a paddle or the end zone behind it, found with rays through the physics world.
#pragma once
#include "engine/base/Vector2.h"

namespace Plonkett::Game {

struct LoopEscapeQuery {
    Engine::Vector2 position;
    float radius = 0.25f;
    /// +1 to head for the right paddle first, -1 for the left one.
    float heading = 1.0f;
    /// Degrees from the horizontal of the first course tried; the others fan out around it.
    float firstAngle = 0.0f;
    /// Steepest course tried, in degrees from the horizontal.
    float maxAngle = 40.0f;
};

/// A unit direction. Each course is tried on the heading side and then on the other; when no course is
/// clear on either side, the first one on the heading side.
Engine::Vector2 ChooseLoopEscapeCourse(const LoopEscapeQuery& query);

} // namespace Plonkett::Game
