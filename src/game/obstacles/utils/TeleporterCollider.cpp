/*
 * Sends a puck that enters the trigger to one of several exits. OnTriggerEnter2D passes the puck
 * to Teleport, which starts at a random destination, asks LandingPoint where the puck would arrive
 * there and Blocked whether that spot can be used, and takes the first that can. Nothing about the
 * puck changes until an exit is accepted, so a refusal leaves its course alone.
 */
#include "game/obstacles/utils/TeleporterCollider.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "game/EndZone.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/Paddle.h"
#include "game/Puck.h"
#include "game/PuckEscapeGuard.h"

namespace Plonkett::Game::Obstacles::Utils {

Engine::Vector3 TeleporterCollider::LandingPoint(Engine::Vector3 puckPosition, size_t i) const {
    const Engine::Transform& destination = Destinations[i]->transform();
    if (m_SnapToDestination) return destination.position();
    // The offset passes through both transforms, so it turns and scales with them. At unit scale,
    // with the teleporter unrotated at (0, 0) and the exit at (10, 0) turned 90 degrees
    // counterclockwise, a puck at (1, 0) lands at (10, 1).
    const Engine::Vector3 offset = transform().InverseTransformPoint(puckPosition);
    Engine::Vector3 at = destination.TransformPoint(offset);
    at.z = puckPosition.z;
    return at;
}

bool TeleporterCollider::Blocked(Puck& puck, Engine::Vector3 at) {
    Engine::Collider2D* own = puck.Collider();
    const float radius = own ? own->bounds().extents.x : 0.0f;
    const GameLogic* logic = GameLogic::Instance();
    if (const GameLevel* level = logic ? logic->CurrentLevelData() : nullptr) {
        const auto* guard = level->GetComponent<PuckEscapeGuard>();
        if (guard && !guard->m_Bounds.Contains({at.x, at.y})) return true;
        // Behind a paddle's line the puck could only be lost.
        if (level->LeftPaddle && at.x < level->LeftPaddle->transform().position().x + 2.0f * radius)
            return true;
        // With radius 0.5 and the right paddle at x = 8, any spot beyond x = 7 is refused.
        if (level->RightPaddle && at.x > level->RightPaddle->transform().position().x - 2.0f * radius)
            return true;
        for (const EndZone* zone : level->EndZones) {
            const Engine::Collider2D* area = zone ? zone->GetComponent<Engine::Collider2D>() : nullptr;
            if (!area) continue;
            const Engine::Bounds b = area->bounds();
            // The zone's box is grown by the radius on each side, so a puck whose edge alone would
            // reach in is refused too.
            if (at.x > b.min().x - radius && at.x < b.max().x + radius && at.y > b.min().y - radius &&
                at.y < b.max().y + radius)
                return true;
        }
    }
    Engine::PhysicsWorld2D* world = Engine::Physics2D::world();
    if (!world) return false;
    // Only solid bodies block a landing spot: other triggers (fields, this teleporter's twins) do not.
    const bool hitTriggers = world->queriesHitTriggers;
    // The flag belongs to the whole world, so it is put back right after this one query.
    world->queriesHitTriggers = false;
    Engine::Collider2D* solid = world->OverlapCircle({at.x, at.y}, radius * 1.1f);
    world->queriesHitTriggers = hitTriggers;
    return solid && solid != own;
}

bool TeleporterCollider::Teleport(Puck* puck) {
    if (!puck || Destinations.empty() || puck->TeleportLock > 0.0f || puck->MotionLocked() ||
        puck->MotionDelay() > 0.0f)
        return false;
    const Engine::Vector3 from = puck->transform().position();
    const size_t count = Destinations.size();
    const size_t first = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(count)));
    for (size_t n = 0; n < count; ++n) {
        // Wrapping round from the random start tries each index once: with 3 destinations and
        // first = 2 the order is 2, 0, 1.
        const size_t i = (first + n) % count;
        if (!Destinations[i]) continue;
        const Engine::Vector3 target = LandingPoint(from, i);
        if (Blocked(*puck, target)) continue;
        // The lock outlasts the wait: a delay of 0.5 gives a lock of 1.2.
        puck->TeleportLock = m_TeleportDelay + TELEPORT_LOCK;
        puck->ForcePosition(target);
        if (m_MatchDestinationDirection) {
            const Engine::Vector3 up = Destinations[i]->transform().up();
            puck->ForceDirection({up.x, up.y});
        }
        puck->NoteTeleported();
        if (m_TeleportDelay > 0.0f) puck->SetMotionDelay(m_TeleportDelay);
        PlaySound(m_TeleportSound);
        return true;
    }
    return false;
}

void TeleporterCollider::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (other) Teleport(other->gameObject()->GetComponent<Puck>());
}

} // namespace Plonkett::Game::Obstacles::Utils
