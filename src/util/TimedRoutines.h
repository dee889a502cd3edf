// Routines for waiting and for delayed callbacks, checked once per frame.
#pragma once
#include "engine/routine/Routine.h"
#include <functional>

class TimedRoutines {
public:
    /// Ends after the given seconds of real time; meant to be awaited by another routine.
    static Engine::Routine WaitForRealSeconds(float time);
    /// Calls back after the given seconds of game time; 0 or less calls back in the first step.
    static Engine::Routine DelayedCallback(float time, std::function<void()> callback);
    /// The same in real time since start.
    static Engine::Routine DelayedCallbackUnscaledTime(float time, std::function<void()> callback);
};
