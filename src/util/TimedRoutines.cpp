/*
 * Builds all three waits on one coroutine that compares a clock with its start time once per
 * frame; only the clock and callback differ.
 */
#include "util/TimedRoutines.h"
#include "engine/base/Time.h"

namespace {
template <typename Clock>
Engine::Routine WaitThenCall(float time, std::function<void()> callback, Clock clock) {
    const double start = clock();
    // The call comes on the first frame at or past the time: 0.5 s with 0.2 s frames ends after
    // 0.6 s.
    while (clock() - start < time)
        co_await Engine::WaitForNextFrame{};
    if (callback) callback();
}
double GameClock() {
    return Engine::Time::time();
}
double RealClock() {
    return Engine::Time::realtimeSinceStartup();
}
} // namespace

Engine::Routine TimedRoutines::WaitForRealSeconds(float time) {
    return WaitThenCall(time, nullptr, RealClock);
}

Engine::Routine TimedRoutines::DelayedCallback(float time, std::function<void()> callback) {
    return WaitThenCall(time, std::move(callback), GameClock);
}

Engine::Routine TimedRoutines::DelayedCallbackUnscaledTime(float time, std::function<void()> callback) {
    return WaitThenCall(time, std::move(callback), RealClock);
}
