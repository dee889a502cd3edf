/*
 * Keeps the clocks in one static State, which accessors read and state() exposes for writing.
 * While inFixedStep is set, deltaTime and time answer from the fixed clock, so the same calling
 * code suits both kinds of step.
 */
#include "engine/base/Time.h"

namespace Engine {

namespace {
Time::State sState;
}

Time::State& Time::state() {
    return sState;
}
void Time::Reset() {
    // This also undoes the setters: the time scale returns to 1 and the fixed step to 0.02.
    sState = State{};
}
float Time::deltaTime() {
    return sState.inFixedStep ? sState.fixedDeltaTime : sState.deltaTime;
}
float Time::unscaledDeltaTime() {
    return sState.unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(sState.inFixedStep ? sState.fixedTime : sState.time);
}
float Time::unscaledTime() {
    return static_cast<float>(sState.unscaledTime);
}
double Time::realtimeSinceStartup() {
    return sState.realtime;
}
float Time::fixedDeltaTime() {
    return sState.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float s) {
    // The floor keeps the step above zero; NaN fails the comparison and gets it too.
    sState.fixedDeltaTime = s > 0.0001f ? s : 0.0001f;
}
float Time::fixedTime() {
    return static_cast<float>(sState.fixedTime);
}
float Time::timeScale() {
    return sState.timeScale;
}
void Time::SetTimeScale(float s) {
    sState.timeScale = s > 0.0f ? s : 0.0f;
}
float Time::maximumDeltaTime() {
    return sState.maximumDeltaTime;
}
int Time::frameCount() {
    return sState.frameCount;
}
bool Time::inFixedTimeStep() {
    return sState.inFixedStep;
}

} // namespace Engine
