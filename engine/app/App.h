// Runs the game: a runtime, the start scene, and either the windowed loop (real clock, SDL window) or
// the headless loop (fixed frame time, virtual real-time clock, seeded: the same seed gives the same run).
#pragma once
#include "engine/app/AppOptions.h"
#include <functional>
#include <string>
#include <vector>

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
    /// Names of the scenes loaded, in the order they loaded (a scene loaded twice appears twice).
    std::vector<std::string> scenes;
    /// Why the run ended: "frames", "seconds", "script" (its quit, or its end in a headless run without
    /// limits), "quit" (the game), "window" (the window or the system closed it).
    std::string exitReason;
};

/// The game's calls into a run: after the runtime exists (before the start scene loads), and after
/// the last frame (while the scenes are still alive). `report` runs after `finished` and writes what the
/// run reports; it returns false when that failed, and the run then exits with 1.
struct RunHooks {
    std::function<void()> started;
    std::function<void(const RunStats&)> finished;
    std::function<bool(const RunStats&)> report;
    /// The run so far as one line of JSON, for a page's script to read while the run goes on (browser build).
    std::function<std::string(const RunStats&)> status;
};

/// Applies --assets and checks that an assets folder exists and holds `marker`, a file every assets
/// folder of the program has. When none exists, says on stderr every place it looked and returns 1; when
/// the folder lacks the marker (a folder of something else), says so and returns 2; else nothing.
std::optional<int> CheckAssetsFound(const AppOptions& options, const char* marker);

/// Runs until the frame count or game time is reached, the input script ends it or the game quits;
/// returns the exit code. A start scene that is not registered or an input script with a mistake stop it
/// before it starts, with exit code 2.
int RunApp(const AppOptions& options, const RunHooks& hooks = {});

} // namespace Engine
