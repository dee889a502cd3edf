/*
 * Ages, moves and gives birth to particles in one flat list per system, then turns the survivors
 * into quads. Play resets the cycle clock and burst counters; Simulate first steps the living,
 * then hands slices of the cycle to EmitWindow, which creates newcomers through EmitOne, and Draw
 * only reads the result. Whatever changes the play flags or empties or fills the list must end in
 * UpdateListed, or the render system would keep visiting an idle system or miss a busy one. The
 * burst scales are shared by all systems.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/base/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float GRAVITY = 9.81f;
} // namespace

// Ages outside the keys take the nearest end's factor, and no keys mean no change. With the
// default keys (0, 1) and (1, 0), t = 0.25 gives 0.75.
float ParticleSystem::SizeOverLifetimeModule::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].x) {
            const float span = keys[i].x - keys[i - 1].x;
            return Mathf::LerpUnclamped(keys[i - 1].y, keys[i].y,
                                        span > 0.0f ? (t - keys[i - 1].x) / span : 1.0f);
        }
    return keys.back().y;
}

// The lowest bit is forced on because a xorshift state of zero would stay zero for good.
ParticleSystem::ParticleSystem() : mRng(Random::EffectSeed() | 1u) {
    if (RenderSystem* rs = RenderSystem::Get()) rs->AddParticleSystem(this);
}

ParticleSystem::~ParticleSystem() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveParticleSystem(this);
}

float ParticleSystem::NextRandom() {
    // Own xorshift stream: effects do not shift the game's global random sequence.
    mRng ^= mRng << 13;
    mRng ^= mRng >> 17;
    mRng ^= mRng << 5;
    // The top 24 bits fit a float exactly, so the result lies in 0 to 1 with 1 itself excluded.
    return static_cast<float>(mRng >> 8) / static_cast<float>(1u << 24);
}

template <typename F> void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    gameObject()->ForEachInChildren<ParticleSystem>(f, true);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // Resuming returns before the resets below, so the cycle time, the rate's fraction and the
        // burst counts go on where they stood.
        if (p.mPaused) {
            p.mPaused = false;
            return;
        }
        // A one-shot counts as playing until its last particle is gone, so Play does nothing
        // during that tail.
        if (p.mPlaying) return;
        p.mPlaying = true;
        p.mEmitting = true;
        p.mTime = 0.0f;
        p.mRateAccumulator = 0.0f;
        p.mBurstCyclesDone.assign(p.emission.bursts.size(), 0);
        p.ReserveForBursts();
        p.UpdateListed();
    });
}

void ParticleSystem::UpdateListed() {
    // A finished one that stays switched on (a pooled effect waiting to be put away) would only be
    // visited to find nothing to do: it leaves the walk until it plays or emits again.
    const bool want = mSwitchedOn && (mPlaying || mEmitting || !mParticles.empty());
    if (want == mListed) return;
    mListed = want;
    if (RenderSystem* rs = RenderSystem::Find()) rs->SetParticleSystemLive(this, want);
}

void ParticleSystem::ReserveForBursts() {
    // Bursts tell ahead how many particles they bring: room for one round of them at the first play,
    // so that a later, larger burst does not grow the list in the middle of play.
    size_t n = 0;
    // A burst of 30 with 3 cycles and one of 10 with 1 cycle ask for 100 places, cut to
    // maxParticles; cycles of 0 count as one round here.
    for (const Burst& b : emission.bursts)
        n += static_cast<size_t>(std::max(0, b.maxCount)) * static_cast<size_t>(std::max(1, b.cycles));
    n = std::min(n, static_cast<size_t>(std::max(0, main.maxParticles)));
    if (mParticles.capacity() < n) mParticles.reserve(n);
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (p.mPlaying || !p.mParticles.empty()) p.mPaused = true;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        p.mPlaying = false;
        p.mEmitting = false;
        p.mPaused = false;
        if (behavior == StopBehavior::StopEmittingAndClear) p.mParticles.clear();
        p.UpdateListed();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        p.mParticles.clear();
        p.UpdateListed();
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (mEmitting || !mParticles.empty()) return true;
    if (!withChildren) return false;
    bool alive = false;
    gameObject()->ForEachInChildren<ParticleSystem>(
        [&](const ParticleSystem& p) { alive = alive || p.mEmitting || !p.mParticles.empty(); }, true);
    return alive;
}

void ParticleSystem::OnEnable() {
    // Must be set before Play, whose UpdateListed would otherwise see a switched-off system and
    // not list it.
    mSwitchedOn = true;
    if (main.playOnAwake) Play(false);
    UpdateListed();
}

void ParticleSystem::OnDisable() {
    mSwitchedOn = false;
    UpdateListed();
    // A switched-off effect starts afresh when it comes back.
    Stop(false, StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
    UpdateListed();
}

void ParticleSystem::EmitOne() {
    // Particles over the limit are dropped, not kept for later.
    if (static_cast<int>(mParticles.size()) >= std::max(0, main.maxParticles)) return;
    Vector2 pos, dir{0.0f, 1.0f};
    if (shape.enabled) {
        switch (shape.shapeType) {
        case ShapeType::Circle: {
            const float a = NextRandom() * 2.0f * Mathf::PI;
            // Share of the radius left empty in the middle: thickness 1 gives 0 (whole disc),
            // thickness 0 gives 1, which makes r the full radius whatever the draw.
            const float inner = 1.0f - Mathf::Clamp01(shape.radiusThickness);
            // sqrt keeps the disc evenly filled.
            const float r = shape.radius * std::sqrt(inner * inner + (1.0f - inner * inner) * NextRandom());
            dir = {std::cos(a), std::sin(a)};
            pos = dir * r;
            break;
        }
        case ShapeType::Cone: {
            // One draw sets both place and lean: with radius 1 and angle 25, u = 0.5 starts at x =
            // 0.5 and leans 12.5 degrees.
            const float u = NextRandom() * 2.0f - 1.0f;
            pos = {u * shape.radius, 0.0f};
            // Particles at the rim lean out by the full angle, as from a point below the base.
            const float a = u * shape.angle * Mathf::Deg2Rad;
            dir = {std::sin(a), std::cos(a)};
            break;
        }
        case ShapeType::Box:
            pos = {(NextRandom() - 0.5f) * shape.boxSize.x, (NextRandom() - 0.5f) * shape.boxSize.y};
            break;
        }
    }
    Particle p;
    p.velocity = dir * (main.startSpeed.Evaluate(NextRandom()) * mSpeedScale);
    p.position = pos;
    // World particles take the object's transform once, at birth, and do not follow it afterwards.
    // Normalizing the direction keeps the object's scale out of the speed.
    if (main.simulationSpace == SimulationSpace::World) {
        const Affine2 m = Affine2::FromTransform(transform());
        p.position = m.Apply(pos);
        p.velocity = m.ApplyVector(dir).normalized() * p.velocity.magnitude();
    }
    const float progress = main.duration > 0.0f ? mTime / main.duration : 0.0f;
    p.startColor = main.startColor.Evaluate(progress, NextRandom());
    p.startSize = main.startSize.Evaluate(NextRandom());
    // The lower bound keeps Draw's division of age by lifetime finite.
    p.lifetime = std::max(1e-4f, main.startLifetime.Evaluate(NextRandom()));
    mParticles.push_back(p);
}

namespace {
float sBurstCount = 1.0f;
float sBurstSpeed = 1.0f;
} // namespace

void ParticleSystem::SetBurstScale(float count, float speed) {
    sBurstCount = std::max(0.0f, count);
    sBurstSpeed = std::max(0.0f, speed);
}

float ParticleSystem::burstCountScale() {
    return sBurstCount;
}

float ParticleSystem::burstSpeedScale() {
    return sBurstSpeed;
}

// Covers t0 up to but not including t1, so a burst due exactly at t1 falls to the next window and
// none fires twice.
void ParticleSystem::EmitWindow(float t0, float t1) {
    if (!emission.enabled) return;
    // The fraction is carried over: rate 10 at 0.016 s adds 0.16 a frame, so the seventh frame
    // reaches 1.12, emits one and keeps 0.12.
    mRateAccumulator += std::max(0.0f, emission.rateOverTime.Evaluate(NextRandom())) * (t1 - t0);
    while (mRateAccumulator >= 1.0f) {
        mRateAccumulator -= 1.0f;
        EmitOne();
    }
    // The burst list may have changed size since Play; the counters must match it index by index.
    mBurstCyclesDone.resize(emission.bursts.size(), 0);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const Burst& b = emission.bursts[i];
        int& done = mBurstCyclesDone[i];
        while (b.cycles <= 0 || done < b.cycles) {
            // The smallest interval makes each repeat later than the last, so endless cycles still
            // reach the end of the window.
            const float at = b.time + static_cast<float>(done) * std::max(b.repeatInterval, 1e-4f);
            if (at >= t1 || at >= main.duration) break;
            const int lo = std::min(b.minCount, b.maxCount), hi = std::max(b.minCount, b.maxCount);
            // The factor just below 1 keeps the top draw from rounding up to hi + 1: for 5 to 10,
            // a draw of 0.5 gives 5 + 2 = 7.
            const int count = lo + static_cast<int>(NextRandom() * static_cast<float>(hi - lo + 1) * 0.9999f);
            mSpeedScale = sBurstSpeed;
            // A count of 3 at scale 0.1 rounds to 0 and is raised to 1, so a burst never vanishes
            // through scaling.
            Emit(count > 0
                     ? std::max(1, static_cast<int>(std::lround(static_cast<float>(count) * sBurstCount)))
                     : 0);
            mSpeedScale = 1.0f;
            ++done;
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (mPaused || dt <= 0.0f) return;
    // A finished one that is still switched on: nothing moves and nothing comes.
    if (!mEmitting && mParticles.empty()) {
        mPlaying = false;
        UpdateListed();
        return;
    }
    // Gravity works in simulation space, so in local space "down" turns with the object.
    const Vector2 gravity{0.0f, -GRAVITY * main.gravityModifier * dt};
    // A particle that runs out takes the last one's place, which is then stepped in turn; the list is
    // cut to the survivors once at the end.
    Particle* const live = mParticles.data();
    size_t n = mParticles.size();
    for (size_t i = 0; i < n;) {
        Particle& p = live[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = live[--n];
            continue;
        }
        p.velocity += gravity;
        p.position += p.velocity * dt;
        ++i;
    }
    mParticles.resize(n);
    // Emission comes after the move, so newcomers stay at their birth place until the next call. A
    // step over the cycle's end is split: at 0.9 of a 1 s loop, 0.3 s becomes 0.9 to 1.0 and then
    // 0 to 0.2.
    float remaining = dt;
    while (mEmitting && remaining > 0.0f) {
        const float cycle = std::max(main.duration, 1e-3f);
        const float step = std::min(remaining, cycle - mTime);
        EmitWindow(mTime, mTime + step);
        mTime += step;
        remaining -= step;
        // The tolerance ends the cycle even when float sums stop a hair short of it.
        if (mTime >= cycle - 1e-6f) {
            if (main.looping) {
                mTime = 0.0f;
                mBurstCyclesDone.assign(emission.bursts.size(), 0);
            } else {
                mTime = cycle;
                mEmitting = false;
            }
        }
    }
    // A finished one-shot stops playing once its last particle is gone.
    if (mPlaying && !mEmitting && mParticles.empty()) {
        mPlaying = false;
        UpdateListed();
    }
}

void ParticleSystem::Draw(DrawList& list) {
    if (mParticles.empty()) return;
    const std::shared_ptr<Texture>& tex = m_Texture ? m_Texture : Texture::SoftDisc();
    list.Begin(tex.get(), m_BlendMode);
    // World particles already hold world positions and need no matrix.
    if (main.simulationSpace == SimulationSpace::Local)
        list.SetLocalToWorld(Affine2::FromTransform(transform()));
    for (const Particle& p : mParticles) {
        // Stays below 1, as Simulate removes a particle once its age reaches its lifetime.
        const float t = p.age / p.lifetime;
        Color c = p.startColor;
        if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(t);
        float size = p.startSize;
        if (sizeOverLifetime.enabled) size *= sizeOverLifetime.Evaluate(t);
        const float h = size * 0.5f;
        const Vector2 corners[4] = {p.position + Vector2{-h, -h}, p.position + Vector2{h, -h},
                                    p.position + Vector2{h, h}, p.position + Vector2{-h, h}};
        list.Quad(corners, c);
    }
}

} // namespace Engine
