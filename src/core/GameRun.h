// The game's own command-line options for a run straight into a round (--level, --mode, --bot,
// --bot-extremes, --obstacle, --summary-json) and the hooks that apply them and report the run.
#pragma once
#include "engine/app/App.h"
#include <string>

namespace Plonkett::Core {

struct GameRunOptions {
    /// Level name ("Original"), stored as the chosen level; empty keeps the stored choice.
    std::string level;
    /// "single" or "versus"; empty keeps single player.
    std::string mode;
    bool bot = false;
    bool botExtremes = false;
    /// "novice", "medium" or "expert".
    std::string botSkill = "medium";
    /// The bot continues with an extra life whenever it holds one (else it tosses a coin).
    bool botTakesEveryContinue = false;
    /// Obstacle the ObstacleGallery scene plays ("list" prints the names); empty plays its first.
    std::string obstacle;
    /// Culture the run's texts are in ("en", "de", "ja", "pseudo", ...); empty keeps the stored choice.
    std::string lang;
    /// File for the JSON summary written at exit; "-" is standard output.
    std::string summaryJson;
};

class GameRun {
public:
    static void AddOptions(CLI::App& cli, GameRunOptions& options);
    /// Checks the options once the scenes are registered; an error message, or empty when they are fine.
    /// A level is playable when its scene is registered.
    static std::string Validate(const GameRunOptions& options);
    /// An error message when --summary-json names a file that cannot be written (a folder, or in a
    /// folder that is missing or read-only), so that a run does not go to waste; empty otherwise.
    static std::string CheckSummaryPath(const GameRunOptions& options);
    static Engine::RunHooks Hooks(const GameRunOptions& options);
    /// Writes a summary to the file, or to standard output for "-"; says on stderr when it cannot.
    static bool WriteSummary(const std::string& path, const std::string& text);
    /// The run's summary as one JSON object (round numbers added up over every round of the run).
    static std::string SummaryJson(const Engine::RunStats& stats);
    /// The summary so far plus where the first puck is ("puck_y": a fraction of the screen's height from its
    /// top, or null), for a page's script that plays as a player who watches the puck.
    static std::string StatusJson(const Engine::RunStats& stats);
};

} // namespace Plonkett::Core
