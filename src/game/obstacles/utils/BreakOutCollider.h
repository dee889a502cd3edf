// One block of a break-out obstacle: reports puck hits to its obstacle and plays the block's animations.
#pragma once
#include "engine/animation/Animator.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class Collider2D;
}

namespace Plonkett::Game::Obstacles::Utils {

class BreakOutCollider : public Engine::Component {
public:
    static constexpr int TransitionInId = Engine::Animator::StringToHash("TransitionIn");
    static constexpr int TransitionOutId = Engine::Animator::StringToHash("TransitionOut");
    static constexpr int DestroyedId = Engine::Animator::StringToHash("Destroyed");
    static constexpr int IdleInId = Engine::Animator::StringToHash("IdleIn");

    /// Raised after the physics step when a puck hits the block; cleared when the block is destroyed.
    Engine::Event<BreakOutCollider*> OnPuckCollision;
    /// When not set, the ones on the block's own node (the animator may be absent). Not owned.
    Engine::Collider2D* m_Collider2D = nullptr;
    Engine::Animator* m_Animator = nullptr;
    /// False: an unbreakable block.
    bool m_RemoveOnCollision = false;

    Engine::Collider2D* Collider() const { return m_Collider2D; }
    bool RemoveOnCollision() const { return m_RemoveOnCollision; }

    void Reset() { Play(IdleInId); }
    void TransitionIn() { Play(TransitionInId); }
    void TransitionOut() { Play(TransitionOutId); }
    void DestroyedAnim() { Play(DestroyedId); }

protected:
    void Awake() override;
    void OnDestroy() override { OnPuckCollision.Clear(); }
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

private:
    void Play(int id) {
        if (m_Animator) m_Animator->Play(id);
    }
};

} // namespace Plonkett::Game::Obstacles::Utils
