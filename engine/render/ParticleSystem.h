// A particle system: emits particles over time and in bursts from a circle, cone or box, moves them in
// local or world space, colours and sizes them over their lifetime, and draws them as soft discs (or an
// image) in one batch. It runs in scaled game time, so a time scale of 0 freezes it; Pause freezes it
// too. Play, Pause, Stop, Clear and IsAlive act on child systems as well unless told otherwise.
#pragma once
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include <memory>
#include <vector>

namespace Engine {

class ParticleSystem : public Renderer {
public:
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class ShapeType { Circle, Cone, Box };

    struct MainModule {
        /// Seconds of one emission cycle.
        float duration = 5.0f;
        bool looping = true;
        MinMaxCurve startLifetime{5.0f};
        MinMaxCurve startSpeed{5.0f};
        /// Diameter in simulation-space units.
        MinMaxCurve startSize{1.0f};
        MinMaxGradient startColor;
        /// Multiplies a downward 9.81 units/s².
        float gravityModifier = 0.0f;
        int maxParticles = 1000;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        /// Starts playing whenever the component becomes enabled on an active object.
        bool playOnAwake = true;
    };
    struct Burst {
        /// Seconds into the cycle.
        float time = 0.0f;
        int minCount = 10;
        int maxCount = 10;
        /// Repeats; 0 repeats for the whole cycle.
        int cycles = 1;
        float repeatInterval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        /// Particles per second.
        MinMaxCurve rateOverTime{10.0f};
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        /// Circle radius, or the width of the cone's base.
        float radius = 1.0f;
        /// Cone half-angle in degrees around local up.
        float angle = 25.0f;
        /// Box emitter size (particles fly along local up).
        Vector2 boxSize{1.0f, 1.0f};
        /// Circle: 0 emits from the edge only, 1 from the whole disc.
        float radiusThickness = 1.0f;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        /// (normalized age, size factor) keys, piecewise linear, sorted by age.
        std::vector<Vector2> keys{{0.0f, 1.0f}, {1.0f, 0.0f}};
        float Evaluate(float t) const;
    };
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        Color startColor;
        float startSize = 1.0f;
        float lifetime = 1.0f;
        float age = 0.0f;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    /// Image of each particle; null draws a soft white disc.
    std::shared_ptr<Texture> m_Texture;
    BlendMode m_BlendMode = BlendMode::Alpha;
    /// Runs in unscaled time instead (menus that animate while the game is paused).
    bool m_UseUnscaledTime = false;

    /// Starts (or resumes a paused system); a playing system goes on as it is.
    void Play(bool withChildren = true);
    /// Freezes the particles where they are; Play resumes.
    void Pause(bool withChildren = true);
    /// Stops emitting; live particles run out their lifetime unless asked to clear.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits this many particles now (playing or not).
    void Emit(int count);
    /// True while emitting or while particles live (in the children too unless told otherwise).
    bool IsAlive(bool withChildren = true) const;

    bool isPlaying() const { return mPlaying; }
    bool isEmitting() const { return mEmitting; }
    bool isPaused() const { return mPaused; }
    bool isStopped() const { return !mPlaying && !mPaused && mParticles.empty(); }
    int particleCount() const { return static_cast<int>(mParticles.size()); }
    const std::vector<Particle>& particles() const { return mParticles; }
    /// Seconds into the current cycle.
    float time() const { return mTime; }

    /// Every system's bursts emit `count` times their particles (at least one where there were any) at
    /// `speed` times their start speed from the next burst on; 1 and 1 by default. For players who ask
    /// for gentler effects.
    static void SetBurstScale(float count, float speed);
    static float burstCountScale();
    static float burstSpeedScale();

    /// Advances by dt seconds; the render system calls it each frame with scaled (or unscaled) time.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Draw(DrawList& list) override;

private:
    template <typename F> void ForSelfAndChildren(bool withChildren, F&& f);
    void EmitWindow(float t0, float t1);
    void EmitOne();
    /// Start speeds are multiplied by this (bursts while they are gentler).
    float mSpeedScale = 1.0f;
    void ReserveForBursts();
    float NextRandom();
    /// Lists this system in the render system's walk exactly while it is switched on and has work.
    void UpdateListed();

    std::vector<Particle> mParticles;
    std::vector<int> mBurstCyclesDone;
    float mTime = 0.0f;
    float mRateAccumulator = 0.0f;
    bool mPlaying = false;
    bool mEmitting = false;
    bool mPaused = false;
    /// Between OnEnable and OnDisable.
    bool mSwitchedOn = false;
    /// Live in the render system's walk.
    bool mListed = false;
    uint32_t mRng;
};

} // namespace Engine
