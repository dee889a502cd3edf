/*
 * Shows particle effects and hands out other short-lived objects from pools of reusable copies,
 * one pool per prefab. A request goes through GetFromPool, which takes the first switched-off copy
 * or makes one up to the bound. The effect methods then place and colour the copy, switch it on
 * and start a routine that switches it off once its particles are gone, while users of Spawn do
 * the switching themselves. The active flag of a copy's node is the only record of its being in
 * use, and its hand-out count tells an old routine that the copy has moved on.
 */
#include "game/effects/PooledFX.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Quaternion.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/GameObject.h"
#include "game/Puck.h"
#include "game/effects/MultiColoredParticles.h"
#include <cmath>
#include <fmt/format.h>

namespace Plonkett::Game::Effects {

using Engine::Vector2;

Engine::Ref<PooledFX> PooledFX::sInstance;

void PooledFX::Awake() {
    if (sInstance && sInstance.get() != this) {
        Engine::Log::Error("Only one instance of PooledFX can exist", this);
        // Keeps Start and OnDestroy of the rejected component from filling pools or clearing the
        // live instance.
        mDuplicate = true;
        Destroy(this);
        return;
    }
    sInstance = this;
}

void PooledFX::Start() {
    if (!mDuplicate) StartRoutine(Prepopulate());
}

void PooledFX::OnDestroy() {
    if (!mDuplicate && sInstance.get() == this) sInstance.Reset();
}

Engine::Routine PooledFX::Prepopulate() {
    if (m_PuckImpactEffectTemplate) {
        // This reference is held across the waits below, which works because an unordered_map does
        // not move its elements when other pools are added.
        Pool& pool = PoolOf(m_PuckImpactEffectTemplate);
        // Counts the copies already in the pool, so any that play has made between two frames
        // reduce the number still to make.
        while (static_cast<int>(pool.copies.size()) < IMPACT_COPIES_AHEAD) {
            if (!MakeCopy(m_PuckImpactEffectTemplate, pool)) break;
            co_await Engine::WaitForNextFrame{};
        }
    }
    // The watchers' frames, two per copy (a copy shown again while its last watcher still waits), made
    // and given back to the frame pool now, so that the first bursts of play take no memory for them.
    size_t copies = 0;
    for (const auto& [source, pool] : m_PoolsByTransform)
        copies += pool.copies.size();
    // Holding all the frames at once makes each take its own memory; with one destroyed before the
    // next is made, the same block could serve them all. Four copies give eight frames.
    std::vector<Engine::Routine> frames;
    frames.reserve(copies * 2);
    for (size_t i = 0; i < copies * 2; ++i)
        frames.push_back(DelayedDeactivate(nullptr, 0, 0.0f)); // never started: only the frame is made
}

// Creates an empty pool on first use. The key is the prefab's address, so two equal Prefab objects
// have separate pools.
PooledFX::Pool& PooledFX::PoolOf(const Engine::Prefab& source) {
    return m_PoolsByTransform[&source];
}

PooledFX::Copy* PooledFX::MakeCopy(const Engine::Prefab& source, Pool& pool) {
    Engine::GameObject* node = Engine::Instantiate(source, gameObject());
    if (!node) return nullptr;
    node->SetActive(false);
    // Each record is allocated on its own, so the Copy pointers held by waiting routines stay
    // valid when the vector grows.
    auto copy = std::make_unique<Copy>();
    copy->node = node;
    copy->colors = node->GetComponent<MultiColoredParticles>();
    copy->systems = node->GetComponentsInChildren<Engine::ParticleSystem>(true);
    pool.copies.push_back(std::move(copy));
    return pool.copies.back().get();
}

// The copy comes back still switched off, and until the caller switches it on the next request can
// receive the same one. The result can be null, so callers must test it.
PooledFX::Copy* PooledFX::GetFromPool(const Engine::Prefab& source) {
    Pool& pool = PoolOf(source);
    Copy* found = nullptr;
    for (const std::unique_ptr<Copy>& copy : pool.copies)
        if (!copy->node->activeSelf()) {
            found = copy.get();
            break;
        }
    if (!found && static_cast<int>(pool.copies.size()) < m_MaxCopiesPerPool) found = MakeCopy(source, pool);
    if (!found && !pool.boundLogged) {
        pool.boundLogged = true;
        Engine::Log::Warning(fmt::format("PooledFX: the pool of {0} holds {1} copies, all in use; no more "
                                         "are made",
                                         source.name, pool.copies.size()),
                             this);
    }
    if (found) ++found->handouts;
    return found;
}

Engine::GameObject* PooledFX::Spawn(const Engine::Prefab& source) {
    Copy* copy = GetFromPool(source);
    return copy ? copy->node : nullptr;
}

// Called after placing and colouring, so the copy does not appear with its previous position or
// colours. The hand-out count is passed by value, as the mark of this showing.
void PooledFX::ShowEffectTimed(Copy& item, float delay) {
    item.node->SetActive(true);
    StartRoutine(DelayedDeactivate(&item, item.handouts, delay));
}

// Both tests are needed: an emitting system may have no particles at the moment, and a stopped one
// may still have some in flight. A copy without particle systems counts as finished.
bool PooledFX::IsAlive(const Copy& item) {
    for (const Engine::ParticleSystem* ps : item.systems)
        if (ps->isEmitting() || ps->particleCount() > 0) return true;
    return false;
}

// After the delay the particles are checked once a second: with a delay of 5, a burst that ends at
// 5.4 seconds is switched off at about 6. If the copy was handed out as number 3 and is now at 4,
// the routine ends without touching it.
Engine::Routine PooledFX::DelayedDeactivate(Copy* item, uint32_t handout, float delay) {
    co_await Engine::WaitForSeconds{delay};
    // A copy handed out again since this showing belongs to the routine of its new showing.
    while (item->handouts == handout && IsAlive(*item))
        co_await Engine::WaitForSeconds{1.0f};
    if (item->handouts == handout) item->node->SetActive(false);
}

void PooledFX::ShowPuckExplosion(Puck& puck) {
    Copy* copy = GetFromPool(m_PuckExplosionEffectTemplate);
    if (!copy) return;
    Vector2 v;
    if (Engine::Rigidbody2D* body = puck.Rigidbody()) v = body->velocity();
    Engine::Transform& t = copy->node->transform();
    t.SetPosition(puck.transform().position());
    // Turns the local x axis along the velocity: (0, 3) gives 90 degrees. The impact burst below
    // aligns its local up instead, hence its extra 90 degrees.
    t.SetRotation(Engine::Quaternion::Euler(0, 0, std::atan2(v.y, v.x) * Engine::Mathf::Rad2Deg));
    if (copy->colors) copy->colors->Init(puck.MainColor(), puck.MainColor());
    ShowEffectTimed(*copy, EFFECT_SECONDS);
}

void PooledFX::ShowPuckImpact(Puck& puck, Engine::Color impactColor, const Engine::Collision2D& collision) {
    const Vector2 n = collision.relativeVelocity().normalized();
    // Without a direction the burst cannot be turned. Leaving before GetFromPool avoids making or
    // counting a copy for nothing.
    if (n.sqrMagnitude() < 1e-10f) return;
    Copy* copy = GetFromPool(m_PuckImpactEffectTemplate);
    if (!copy) return;
    const Vector2 at =
        collision.contactCount() > 0 ? collision.GetContact(0).point : Vector2(puck.transform().position());
    Engine::Transform& t = copy->node->transform();
    t.SetPosition({at.x, at.y, 0.0f});
    // Effects emit along their local up: turn it against the relative velocity, back out of the surface.
    const float angle = std::atan2(-n.y, -n.x) * Engine::Mathf::Rad2Deg - 90.0f;
    // For n = (0, -1) atan2 gives 90 degrees and the angle is 0, so the burst goes straight up;
    // for n = (-1, 0) the angle is -90 and it goes right.
    t.SetRotation(Engine::Quaternion::Euler(0, 0, angle));
    if (copy->colors) copy->colors->Init(puck.MainColor(), impactColor);
    ShowEffectTimed(*copy, EFFECT_SECONDS);
}

// The copies stay in their pools for reuse. Waiting routines are not stopped: they switch off a
// copy that is already off, or leave it alone if it has been handed out again.
void PooledFX::Clear() {
    for (auto& [source, pool] : m_PoolsByTransform)
        for (const std::unique_ptr<Copy>& copy : pool.copies)
            copy->node->SetActive(false);
}

int PooledFX::PoolSize(const Engine::Prefab& source) const {
    // Uses find rather than PoolOf, so that asking about a prefab does not create a pool for it.
    auto it = m_PoolsByTransform.find(&source);
    return it == m_PoolsByTransform.end() ? 0 : static_cast<int>(it->second.copies.size());
}

int PooledFX::InUse(const Engine::Prefab& source) const {
    auto it = m_PoolsByTransform.find(&source);
    if (it == m_PoolsByTransform.end()) return 0;
    int n = 0;
    for (const std::unique_ptr<Copy>& copy : it->second.copies)
        n += copy->node->activeSelf() ? 1 : 0;
    return n;
}

} // namespace Plonkett::Game::Effects
