// Records every visit of a level on tape and plays a tape back. The round controller calls in at the
// four points that decide a round (the visit begins, a round is reset, the zones are read, a round
// ends); a frame system takes each frame's time and time scale at its start and, in playback, hands the
// recorded ones back and holds the zones as recorded. Gameplay draws only from the generator reseeded
// here for every round, so the same tape gives the same round on any screen and at any speed.
#pragma once
#include "replay/ReplayTape.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Plonkett::Game {
class GameLogic;
class GameState;
} // namespace Plonkett::Game

namespace Plonkett::Replay {

class RoundReplay {
public:
    /// A visit of a level begins (the controller is enabled): recording starts, or playback takes over.
    static void VisitStarted(Game::GameLogic& logic);
    /// The controller leaves: what was recorded of an unfinished round is kept.
    static void VisitEnded(Game::GameLogic& logic);
    /// Seed for the round that Reset starts now (continued: a continue keeps the round's numbers).
    static uint32_t RoundSeed(bool continued);
    /// The zones as the controller reads them this frame; heights already quantized.
    static void ZonesRead(bool leftHeld, float leftY, bool rightHeld, float rightY);
    /// The player paused play (atFrameStart: the game lost focus, before the frame's updates).
    static void PlayPaused(bool atFrameStart);
    /// In playback: the tape's player paused play at this point of the current frame.
    static bool PauseDue(bool atFrameStart);
    /// A round ended (single-player game over, a versus match won).
    static void RoundEnded(const Game::GameState& round);
    /// The game loses focus or quits: an unfinished round is kept as it stands.
    static void KeepUnfinished();

    /// Plays this tape in the next visit instead of recording. `ended` runs after its last frame.
    static void StartPlayback(Tape tape, std::function<void()> ended);
    /// True from StartPlayback until the playback is stopped: stats, tables and saves stay untouched.
    static bool Playing();
    /// Ends a playback (also when its visit has not begun); the controller records again afterwards.
    static void StopPlayback();
    /// The round stops following the tape (the viewer leaves): no more tape frames, zones free, while
    /// Playing() stays true until StopPlayback.
    static void Freeze();
    /// Seconds of the tape played so far, and its length in seconds.
    static double SecondsPlayed();
    static double SecondsOnTape();
    /// Builds the replay bar into the game scene when a playback's visit has begun (set by the scenes).
    static void SetBarBuilder(std::function<void(Game::GameLogic&)> builder);
    /// Frames played of the tape so far, and its length.
    static uint32_t FramesPlayed();
    static uint32_t FramesOnTape();
    /// Empty while the playback follows the tape; otherwise where it went another way.
    static const std::string& Divergence();

    /// The numbers of a round, as a tape stores them.
    static RoundSummary Summarize(const Game::GameState& round);
    /// Where the finished tapes go; the data folder's store by default (tests point it elsewhere).
    static void SetSink(std::function<void(const Tape&)> sink);
    /// The tape being recorded, or null.
    static const Tape* Recording();
};

} // namespace Plonkett::Replay
