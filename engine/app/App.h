// Runs the game: a runtime, the start scene, and either the windowed loop (real clock, SDL window) or
// the headless loop (fixed frame time, virtual real-time clock, seeded: the same seed gives the same run).
#pragma once
#include "engine/app/AppOptions.h"
#include <functional>

namespace Engine {

class Runtime;

/// Frame time of headless runs.
inline constexpr float HEADLESS_FRAME_TIME = 1.0f / 60.0f;
/// Scene started when --scene is not given, if a builder is registered under this name.
inline constexpr const char* BOOT_SCENE = "Boot";

/// File name of the window icon that the build renders (beside the binary, or in share/plonkett).
inline constexpr const char* ICON_FILE = "plonkett-icon.png";

/// What a finished run did.
struct RunStats {
    int frames = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
};

/// The game's calls into a run: after the runtime exists (before the start scene loads), and after
/// the last frame (while the scenes are still alive).
struct RunHooks {
    std::function<void()> started;
    std::function<void(const RunStats&)> finished;
};

/// Runs until the frame count or game time is reached or the game quits; returns the exit code.
int RunApp(const AppOptions& options, const RunHooks& hooks = {});

} // namespace Engine
