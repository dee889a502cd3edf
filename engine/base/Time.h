// Frame clocks. The runtime advances them; everything else only reads.
#pragma once
#include <cstdint>

namespace Engine {

class Time {
public:
    /// Scaled seconds of the current frame, clamped to maximumDeltaTime before scaling.
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Scaled seconds since start (inside FixedUpdate: the fixed clock).
    static float time();
    static float unscaledTime();
    /// Seconds since start on the real clock (virtual in headless runs).
    static double realtimeSinceStartup();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    /// Sets the time scale; negative values are taken as 0.
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static int frameCount();
    /// True while fixed steps run.
    static bool inFixedTimeStep();

    /// Clock state; owned by the runtime.
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double realtime = 0.0;
        float fixedDeltaTime = 0.02f;
        double fixedTime = 0.0;
        float timeScale = 1.0f;
        float maximumDeltaTime = 1.0f / 3.0f;
        int frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state();
    static void Reset();
};

} // namespace Engine
