// Runs the game: a runtime, the start scene, and either the windowed loop (real clock, SDL window) or
// the headless loop (fixed frame time, virtual real-time clock, seeded: the same seed gives the same run).
#pragma once
#include "engine/app/AppOptions.h"

namespace Engine {

class Runtime;

/// Frame time of headless runs.
inline constexpr float HEADLESS_FRAME_TIME = 1.0f / 60.0f;
/// Scene started when --scene is not given, if a builder is registered under this name.
inline constexpr const char* BOOT_SCENE = "Boot";

/// Runs until the frame count is reached or the game quits; returns the process exit code.
int RunApp(const AppOptions& options);

} // namespace Engine
