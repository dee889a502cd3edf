/*
 * Turns physics contacts with a puck into hit events, dropping repeats that come too soon.
 */
#include "game/Paddle.h"
#include "engine/base/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Puck.h"

namespace Plonkett::Game {

Engine::Rigidbody2D* Paddle::Rigidbody() {
    if (!mRigidbody) mRigidbody = GetComponent<Engine::Rigidbody2D>();
    return mRigidbody;
}

void Paddle::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    // The stamp is the end of the quiet time: a hit at 2.00 s sets 2.10, so a contact at 2.05 is
    // ignored. Other objects never start it.
    if (Engine::Time::time() < mCollisionTimestamp) return;
    Engine::GameObject* other = collision.gameObject();
    Puck* puck = other ? other->GetComponent<Puck>() : nullptr;
    if (!puck) return;
    mCollisionTimestamp = Engine::Time::time() + HIT_INTERVAL;
    OnPuckCollision.Invoke(puck);
}

} // namespace Plonkett::Game
