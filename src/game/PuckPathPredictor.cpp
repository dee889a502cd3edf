#include "game/PuckPathPredictor.h"
#include <cmath>

namespace Plonkett::Game {

PuckCrossing PredictCrossing(Engine::Vector2 position, Engine::Vector2 velocity, float lineX, float yLimit) {
    PuckCrossing out;
    const float dx = lineX - position.x;
    if (std::fabs(velocity.x) < 1e-6f || dx * velocity.x <= 0.0f || yLimit <= 0.0f) return out;
    out.coming = true;
    out.time = dx / velocity.x;
    // Unfold the bounces: the path is a straight line on a strip of period 4 * yLimit, mirrored in halves.
    const float span = 2.0f * yLimit;
    float u = std::fmod(position.y + velocity.y * out.time + yLimit, 2.0f * span);
    if (u < 0.0f) u += 2.0f * span;
    out.y = (u <= span ? u : 2.0f * span - u) - yLimit;
    return out;
}

} // namespace Plonkett::Game
