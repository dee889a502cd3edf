// `plonkett --replay FILE`: plays a replay file in the real game scene, windowed or headless, in a data
// folder of its own that is removed afterwards (the player's profile is never opened), and with
// --summary-json reports the round the replay played beside the round it recorded.
#pragma once
#include "core/GameRun.h"
#include "engine/app/AppOptions.h"
#include "replay/ReplayTape.h"
#include <functional>
#include <string>

namespace CLI {
class App;
}

namespace Plonkett::Replay {

class ReplayRun {
public:
    static void AddOptions(CLI::App& cli, std::string& replayFile);
    /// Runs the replay; exit code 2 for a file that cannot be played (unreadable, damaged, from another
    /// build, of an unknown level), 1 when the playback went another way than the recording.
    static int Main(const std::string& replayFile, const Core::GameRunOptions& game, Engine::AppOptions app);
    /// Plays the tape through RunApp in the data folder `app` names (the game scene straight away, frames
    /// and seconds from the tape); `report` runs after the last frame while the scenes still live.
    /// Returns RunApp's exit code; Matches tells whether the playback followed the recording.
    static int Play(const Tape& tape, Engine::AppOptions app, const std::function<bool()>& report);
    /// After the last frame of a playback: it followed the tape and ended with the recorded numbers.
    static bool Matches(const Tape& tape);
    /// Empty when this build can play the tape, else why not.
    static std::string CheckPlayable(const Tape& tape);
    /// The replayed round beside the recorded one, as one JSON object.
    static std::string SummaryJson(const Tape& tape);
};

} // namespace Plonkett::Replay
