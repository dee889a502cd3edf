/*
 * Turns a trigger contact into a puck event, looking for the Puck on the attached rigidbody's
 * object first and on the collider's own object when there is no body.
 */
#include "game/EndZone.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Puck.h"

namespace Plonkett::Game {

void EndZone::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!other) return;
    Engine::Rigidbody2D* body = other->attachedRigidbody();
    Engine::GameObject* object = body ? body->gameObject() : other->gameObject();
    Puck* puck = object ? object->GetComponent<Puck>() : nullptr;
    if (puck && !OnPuckEnter.Empty()) OnPuckEnter.Invoke(puck);
}

} // namespace Plonkett::Game
