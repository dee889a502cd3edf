// What the command line asks of a run.
#pragma once
#include "engine/base/Log.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace Engine {

struct AppOptions {
    bool headless = false;
    /// Frames to run; 0 runs until the game quits.
    int frames = 0;
    /// Seconds of game time to run; 0 runs until the game quits (or the frames are done).
    double seconds = 0.0;
    uint32_t seed = 0;
    bool seedGiven = false;
    /// Start scene; empty means the registered boot scene, or an empty scene when there is none.
    std::string scene;
    std::string dataDir;
    std::string assetsDir;
    /// Writes a PNG of the last frame to this file (software renderer, works without a display).
    std::string screenshot;
    /// Renders offscreen with the software renderer even when no shot is asked for (frame checks).
    bool offscreen = false;
    /// Prints a JSON summary of the run on exit.
    bool summary = false;
    /// Prints the stored progress as JSON and exits without running (the game handles it).
    bool printProfile = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    /// The window's size or full screen was asked for; otherwise the last run's window comes back.
    bool windowGiven = false;
    /// Audio event path to play through the audio device, then exit (--play-sound).
    std::string playSound;
    /// Audio event path and WAV file to render it to offline, then exit (--render-sound).
    std::vector<std::string> renderSound;
    /// File of timed input to play during the run (--input-script).
    std::string inputScript;
    /// Lowest level of log line written to stderr (--log-level).
    LogLevel logLevel = LogLevel::Info;
};

/// Empty when the text is a finite number from min to max, else what is wrong with it; for options
/// whose check would let "nan" and "inf" through.
std::string CheckFiniteNumber(const std::string& text, double min, double max);

/// Parses the command line and sets the log level. Returns an exit code when the program should stop at
/// once (0 after --help or --version, 2 after CLI11's message for a bad option), otherwise fills the
/// options and returns nothing. `extend` adds the game's own options to the parser.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options,
                                    const std::function<void(CLI::App&)>& extend = {});

} // namespace Engine
