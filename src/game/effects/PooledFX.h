// The pool of short-lived copies: impact bursts, puck explosions and anything else spawned often in
// play (the space ship's bullets). Copies are made once, kept as switched-off children of this node
// and handed out again; a copy is in use exactly while its own object is switched on.
#pragma once
#include "engine/base/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {
class Collision2D;
class ParticleSystem;
} // namespace Engine

namespace Plonkett::Game {
class Puck;
}

namespace Plonkett::Game::Effects {

class MultiColoredParticles;

class PooledFX : public Engine::Component {
public:
    /// Its root should carry a MultiColoredParticles; set in the scene.
    Engine::Prefab m_PuckImpactEffectTemplate;
    /// Its root should carry a MultiColoredParticles; set in the scene.
    Engine::Prefab m_PuckExplosionEffectTemplate;
    /// Copies of the impact burst made ahead of play, one per frame; every pool grows on demand after.
    static constexpr int IMPACT_COPIES_AHEAD = 4;
    /// A bound against runaway growth, far above what play needs: at it a request gets no copy, and the
    /// first such refusal of each pool is logged as a warning.
    int m_MaxCopiesPerPool = 256;
    /// Seconds an effect is shown before its particles are watched for the end.
    static constexpr float EFFECT_SECONDS = 5.0f;

    /// The live pool, or null.
    static PooledFX* Instance() { return sInstance.get(); }

    /// A free copy of `source`, switched off: the caller places it, switches it on, and gives it back by
    /// switching it off. A new copy when all are in use; null only when the pool is at its bound. `source` is
    /// the pool's key and must live as long as this component (a field of a scene component or a static).
    Engine::GameObject* Spawn(const Engine::Prefab& source);
    /// The burst at the collision's first contact, coloured with the puck's colour and `impactColor`.
    void ShowPuckImpact(Puck& puck, Engine::Color impactColor, const Engine::Collision2D& collision);
    /// The explosion at the puck, pointing along its travel.
    void ShowPuckExplosion(Puck& puck);
    /// Switches every copy of every pool off.
    void Clear();

    /// Copies in the pool of `source` (0 when it has none), and how many of them are switched on.
    int PoolSize(const Engine::Prefab& source) const;
    int InUse(const Engine::Prefab& source) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Copy {
        Engine::GameObject* node = nullptr;
        MultiColoredParticles* colors = nullptr;
        /// Every particle system of the copy, found once when it is made.
        std::vector<Engine::ParticleSystem*> systems;
        /// Counts hand-outs, so that a routine watching an earlier showing leaves a reused copy alone.
        uint32_t handouts = 0;
    };
    struct Pool {
        std::vector<std::unique_ptr<Copy>> copies;
        bool boundLogged = false;
    };

    Pool& PoolOf(const Engine::Prefab& source);
    Copy* MakeCopy(const Engine::Prefab& source, Pool& pool);
    Copy* GetFromPool(const Engine::Prefab& source);
    void ShowEffectTimed(Copy& item, float delay);
    Engine::Routine DelayedDeactivate(Copy* item, uint32_t handout, float delay);
    Engine::Routine Prepopulate();
    static bool IsAlive(const Copy& item);

    static Engine::Ref<PooledFX> sInstance;
    std::unordered_map<const Engine::Prefab*, Pool> m_PoolsByTransform;
    bool mDuplicate = false;
};

} // namespace Plonkett::Game::Effects
