// Watching a replay in the game: the round plays in the real game scene under a replay bar (pause, 2x,
// 4x, leave), on a stats model of its own, so that the player's stats, tables and saves stay as they
// were; leaving returns to the menu with the player's level and mode as they were.
#pragma once
#include "replay/ReplayTape.h"
#include <string>

namespace Plonkett::Replay {

class ReplayWatch {
public:
    /// Id of the stats model a replay plays on; it is never saved.
    static constexpr const char* STATS_MODEL = "~replay";

    /// Starts watching the tape (curtains, then the game scene); an error text when it cannot be played.
    static std::string Watch(const Tape& tape);
    /// Watches the level's kept replay (best or last); an error text when there is none to play.
    static std::string WatchKept(const std::string& level, bool best);
    /// True while a watch runs, from Watch until the menu is back.
    static bool Watching();

    static bool Paused();
    static void SetPaused(bool paused);
    /// 1, 2 or 4 frames of the tape each frame shown.
    static int Speed();
    static void SetSpeed(int speed);
    /// The tape has played to its end.
    static bool Ended();
    /// Back to the menu.
    static void Leave();
    /// The game scene's visit ended (the controller left): the watch is over.
    static void VisitEnded();
};

} // namespace Plonkett::Replay
