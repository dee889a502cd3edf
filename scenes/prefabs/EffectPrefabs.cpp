/*
 * Assembles particle bursts and fading lights into the effects for puck hits and explosions. Each
 * effect is a Prefab whose function builds a fresh object tree under the given parent, with one
 * burst on the root and the others on children. The specs describe motion, size and opacity but no
 * hue; MultiColoredParticles receives the systems and lights in primary and secondary groups to be
 * coloured. MakePooledFX hands both prefabs to the pool component, while AddHitFlash works apart
 * from the pool and attaches a light directly to an existing object.
 */
#include "prefabs/EffectPrefabs.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/effects/LightFlashCurve.h"
#include "game/effects/MultiColoredParticles.h"
#include "game/effects/ParticlesGameStateFollower.h"
#include "game/effects/PooledFX.h"
#include "game/effects/PuckHitLightFlash.h"

namespace Plonkett::Scenes {

using namespace Engine;
using Game::Effects::MultiColoredParticles;

namespace {

// One sorting order for all bursts, so they share a level whichever effect they belong to.
constexpr int EFFECT_SORTING = 20;

// Settings for one burst. The defaults give a small additive circle burst that shrinks to nothing,
// so each effect sets only what differs. The cone angle matters only when the shape is Cone.
struct BurstSpec {
    int count = 10;
    MinMaxCurve speed{1.0f};
    MinMaxCurve lifetime{0.5f};
    MinMaxCurve size{0.1f};
    ParticleSystem::ShapeType shape = ParticleSystem::ShapeType::Circle;
    float radius = 0.1f;
    float coneAngle = 25.0f;
    BlendMode blend = BlendMode::Additive;
    float startAlpha = 1.0f;
    /// Size factor at the start and at the end of a particle's life.
    float growFrom = 1.0f, growTo = 0.0f;
};

/// One burst of particles at the start, fading out over their lives; nothing emitted after it.
ParticleSystem* Burst(GameObject* g, const BurstSpec& spec) {
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.duration = 0.1f;
    ps->main.looping = false;
    ps->main.startSpeed = spec.speed;
    ps->main.startLifetime = spec.lifetime;
    ps->main.startSize = spec.size;
    // The cap equals the burst size, so the whole burst fits and no room is kept for more. Raising
    // the count raises both.
    ps->main.maxParticles = spec.count;
    // Continuous emission is set to zero, which leaves the single burst at time 0 as the only
    // source. Its minimum and maximum are equal, so the number of particles does not vary.
    ps->emission.rateOverTime = MinMaxCurve{0.0f};
    ps->emission.bursts = {ParticleSystem::Burst{0.0f, spec.count, spec.count, 1, 0.01f}};
    ps->shape.shapeType = spec.shape;
    ps->shape.radius = spec.radius;
    ps->shape.angle = spec.coneAngle;
    ps->colorOverLifetime.enabled = true;
    // The gradient is white and changes only in alpha, so it fades the particles without shifting
    // the colour they were given.
    ps->colorOverLifetime.color = Gradient::Between(Color{1, 1, 1, spec.startAlpha}, Color{1, 1, 1, 0});
    ps->sizeOverLifetime.enabled = true;
    // The keys run over the particle's life from 0 to 1 and scale its start size. With growTo at
    // its default of 0 a particle shrinks away; a value above growFrom makes it swell while it
    // fades.
    ps->sizeOverLifetime.keys = {{0.0f, spec.growFrom}, {1.0f, spec.growTo}};
    ps->m_BlendMode = spec.blend;
    ps->m_SortingOrder = EFFECT_SORTING;
    return ps;
}

// The turn is in degrees about z and is applied to the child's transform, so it aims a cone burst
// without affecting the root or the other bursts.
ParticleSystem* ChildBurst(GameObject* parent, const char* name, const BurstSpec& spec, float turn = 0.0f) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalEulerAngles({0, 0, turn});
    return Burst(g, spec);
}

/// A light that flashes up each time its effect is switched on.
Light2D* FlashLight(GameObject* parent, float range, float intensity, float seconds) {
    // The light gets no colour here; the caller passes it to MultiColoredParticles for that. The
    // curve falls in a straight line from 1 to 0 over the given seconds, so a light of 0.3 seconds
    // is at half after 0.15.
    GameObject* g = GameObject::Create("Light", parent);
    auto* light = g->AddComponent<Light2D>();
    light->m_Range = range;
    light->m_Intensity = intensity;
    auto* flash = g->AddComponent<Game::Effects::LightFlashCurve>();
    flash->m_Light = light;
    flash->m_Curve = AnimationCurve::Linear(0.0f, 1.0f, seconds, 0.0f);
    return light;
}

} // namespace

Prefab PuckImpactEffectPrefab() {
    return {
        "PuckImpact", [](GameObject* parent) {
            GameObject* root = GameObject::Create("PuckImpact", parent);
            BurstSpec sparks;
            sparks.count = 12;
            sparks.shape = ParticleSystem::ShapeType::Cone;
            sparks.coneAngle = 65.0f;
            sparks.speed = MinMaxCurve::Between(3.0f, 7.5f);
            sparks.lifetime = MinMaxCurve::Between(0.2f, 0.45f);
            sparks.size = MinMaxCurve::Between(0.08f, 0.16f);
            // The sparks sit on the root itself, so the root's own orientation aims their cone.
            ParticleSystem* primary = Burst(root, sparks);

            BurstSpec splash;
            splash.count = 7;
            splash.radius = 0.05f;
            splash.speed = MinMaxCurve::Between(0.8f, 2.4f);
            splash.lifetime = MinMaxCurve::Between(0.25f, 0.45f);
            splash.size = MinMaxCurve::Between(0.22f, 0.42f);
            // Alpha blending lets the splash cover what is behind it, where the additive sparks
            // and glow brighten it.
            splash.blend = BlendMode::Alpha;
            splash.startAlpha = 0.75f;
            // The glow is one motionless particle that swells from 1.2 * 0.5 = 0.6 to 1.2 * 1.3 =
            // 1.56 in 0.18 seconds while fading out.
            BurstSpec glow;
            glow.count = 1;
            glow.speed = MinMaxCurve{0.0f};
            glow.lifetime = MinMaxCurve{0.18f};
            glow.size = MinMaxCurve{1.2f};
            glow.startAlpha = 0.8f;
            glow.growFrom = 0.5f;
            glow.growTo = 1.3f;

            // Which group a system or light is put in decides whose colour it takes: the sparks
            // follow the puck, while splash, glow and light follow the surface. A new child burst
            // has to be added to one of the groups to be tinted.
            auto* colors = root->AddComponent<MultiColoredParticles>();
            colors->m_PrimaryColored = {primary};
            colors->m_SecondaryColored = {ChildBurst(root, "Splash", splash), ChildBurst(root, "Glow", glow)};
            colors->m_SecondaryLight = FlashLight(root, 1.8f, 0.9f, 0.3f);
            root->AddComponent<Game::Utils::ParticlesGameStateFollower>();
            return root;
        }};
}

Prefab PuckExplosionEffectPrefab() {
    return {"PuckExplosion", [](GameObject* parent) {
                GameObject* root = GameObject::Create("PuckExplosion", parent);
                BurstSpec debris;
                debris.count = 44;
                debris.radius = 0.15f;
                debris.speed = MinMaxCurve::Between(2.0f, 10.0f);
                debris.lifetime = MinMaxCurve::Between(0.6f, 1.4f);
                debris.size = MinMaxCurve::Between(0.1f, 0.26f);
                // The debris keeps the default circle shape, so it flies out to all sides and does
                // not depend on how the root is turned.
                ParticleSystem* primary = Burst(root, debris);

                // The root's x axis is the puck's travel; a cone emits along its local up. The jet carries
                // on along the travel, the spray flies back into the field the puck came from.
                BurstSpec jet;
                jet.count = 16;
                jet.shape = ParticleSystem::ShapeType::Cone;
                jet.radius = 0.2f;
                jet.speed = MinMaxCurve::Between(5.0f, 11.0f);
                jet.lifetime = MinMaxCurve::Between(0.3f, 0.6f);
                jet.size = MinMaxCurve::Between(0.1f, 0.24f);
                // The spray starts as a copy of the finished jet and keeps its cone shape, radius
                // and particle size. Later edits to those jet values therefore change the spray
                // too, and the copy has to stay after them.
                BurstSpec spray = jet;
                spray.count = 20;
                spray.coneAngle = 40.0f;
                spray.speed = MinMaxCurve::Between(3.0f, 9.0f);
                spray.lifetime = MinMaxCurve::Between(0.5f, 1.0f);
                // Slow and long-lived, the smoke outlasts the core and jet. It grows while it
                // fades: the smallest puffs go from 0.36 to 0.84 and the largest from 0.66 to
                // 1.54.
                BurstSpec smoke;
                smoke.count = 10;
                smoke.radius = 0.2f;
                smoke.speed = MinMaxCurve::Between(0.3f, 1.2f);
                smoke.lifetime = MinMaxCurve::Between(0.9f, 1.6f);
                smoke.size = MinMaxCurve::Between(0.6f, 1.1f);
                smoke.blend = BlendMode::Alpha;
                smoke.startAlpha = 0.45f;
                smoke.growFrom = 0.6f;
                smoke.growTo = 1.4f;
                BurstSpec core;
                core.count = 1;
                core.speed = MinMaxCurve{0.0f};
                core.lifetime = MinMaxCurve{0.3f};
                core.size = MinMaxCurve{2.4f};
                core.growFrom = 0.4f;
                core.growTo = 1.2f;
                // The core is left out of the colour groups on purpose, so it stays white. It is a
                // single still particle that grows from 0.96 to 2.88 within 0.3 seconds.
                ChildBurst(root, "Core", core);

                auto* colors = root->AddComponent<MultiColoredParticles>();
                // Turning local up by -90 degrees points it along the root's positive x, and by 90
                // degrees along negative x. Swapping the signs would send the jet backwards and
                // the spray forwards.
                colors->m_PrimaryColored = {primary, ChildBurst(root, "Jet", jet, -90.0f),
                                            ChildBurst(root, "Spray", spray, 90.0f),
                                            ChildBurst(root, "Smoke", smoke)};
                colors->m_PrimaryLight = FlashLight(root, 3.5f, 1.6f, 0.7f);
                root->AddComponent<Game::Utils::ParticlesGameStateFollower>();
                return root;
            }};
}

// The pool component receives the prefabs themselves, not built instances, so no effect objects
// are created under the node by this function.
Game::Effects::PooledFX* MakePooledFX(GameObject* parent) {
    auto* fx = GameObject::Create("PooledFX", parent)->AddComponent<Game::Effects::PooledFX>();
    fx->m_PuckImpactEffectTemplate = PuckImpactEffectPrefab();
    fx->m_PuckExplosionEffectTemplate = PuckExplosionEffectPrefab();
    return fx;
}

void AddHitFlash(GameObject* object, Color color, float range, float intensity) {
    GameObject* g = GameObject::Create("HitLight", object);
    auto* light = g->AddComponent<Light2D>();
    light->m_Color = color;
    light->m_Range = range;
    light->m_Intensity = intensity;
    // The flash component goes on the object itself, where the collider is, while the light it
    // drives is a child. Unlike the pooled lights, this one has its colour fixed at build time.
    auto* flash = object->AddComponent<Game::Effects::PuckHitLightFlash>();
    flash->m_Light = light;
    // Full at the hit, then an eased fall.
    flash->m_FlashCurve = AnimationCurve{{0.0f, 1.0f, 0.0f, 0.0f}, {0.45f, 0.0f, 0.0f, 0.0f}};
}

} // namespace Plonkett::Scenes
