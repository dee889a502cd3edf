#include "game/LoopEscapeCourse.h"
#include "engine/base/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "game/EndZone.h"
#include "game/Paddle.h"
#include <algorithm>
#include <cmath>

namespace Plonkett::Game {

using Engine::Vector2;

namespace {

constexpr float STEP_DEGREES = 6.0f;
/// Far enough to cross the whole field.
constexpr float RAY_LENGTH = 40.0f;

bool Goal(const Engine::Collider2D* collider) {
    const Engine::GameObject* g = collider ? collider->gameObject() : nullptr;
    return !g || g->GetComponent<Paddle>() || g->GetComponent<EndZone>();
}

/// The puck's centre and both of its flanks reach a paddle or an end zone before anything else, fields
/// and portals included.
bool Clear(const LoopEscapeQuery& q, Vector2 direction) {
    const Vector2 side{-direction.y * q.radius, direction.x * q.radius};
    // From just ahead of the puck's own circle, which a ray must not take for an obstacle.
    const Vector2 ahead = q.position + direction * (q.radius * 1.05f);
    for (const Vector2 from : {ahead, ahead + side, ahead - side})
        if (!Goal(Engine::Physics2D::Raycast(from, direction, RAY_LENGTH).collider)) return false;
    return true;
}

Vector2 Course(float heading, float degrees) {
    const float a = degrees * Engine::Mathf::Deg2Rad;
    return {heading * std::cos(a), std::sin(a)};
}

} // namespace

Vector2 ChooseLoopEscapeCourse(const LoopEscapeQuery& q) {
    Engine::PhysicsWorld2D* world = Engine::Physics2D::world();
    const bool hitTriggers = world ? world->queriesHitTriggers : true;
    if (world) world->queriesHitTriggers = true;
    const float first = std::clamp(q.firstAngle, -q.maxAngle, q.maxAngle);
    Vector2 chosen = Course(q.heading, first);
    bool found = false;
    for (float heading : {q.heading, -q.heading}) {
        for (int k = 0; !found && k <= 2 * static_cast<int>(2.0f * q.maxAngle / STEP_DEGREES); ++k) {
            // first, first + 6, first - 6, first + 12, ...: nearest to the first course before the others
            const float offset = STEP_DEGREES * static_cast<float>((k + 1) / 2) * (k % 2 ? 1.0f : -1.0f);
            const float angle = first + offset;
            if (std::fabs(angle) > q.maxAngle) continue;
            const Vector2 course = Course(heading, angle);
            if (Clear(q, course)) chosen = course, found = true;
        }
        if (found) break;
    }
    if (world) world->queriesHitTriggers = hitTriggers;
    return chosen;
}

} // namespace Plonkett::Game
