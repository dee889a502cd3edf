/*
 * Records a visit of a level as it is played, and plays a tape back by feeding its frame times,
 * seeds, zones and pauses to the same game code. One Director holds the mode, the tape and the
 * place in it for all functions here. While recording, BeginFrame adds a frame, ZonesRead fills in
 * its zones and EndFrame marks it complete. In playback the frame clock hands out the next frame,
 * BeginFrame applies it and EndFrame closes it. StartPlayback must come before the scene calls
 * VisitStarted, which otherwise begins a new recording.
 */
#include "replay/RoundReplay.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/Runtime.h"
#include "engine/core/System.h"
#include "game/GameLevelDefinition.h"
#include "game/GameLevelId.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/StatIds.h"
#include "game/TouchTracker.h"
#include "persistence/RemoteConfig.h"
#include "persistence/StatsData.h"
#include "replay/ReplayBar.h"
#include "replay/ReplayFrames.h"
#include "replay/ReplayStore.h"
#include "replay/ReplayWatch.h"
#include <cmath>
#include <ctime>
#include <fmt/format.h>

namespace Plonkett::Replay {

namespace {

using Stats = Corvane::Persistence::StatsData;
constexpr float TICKS = static_cast<float>(Engine::Runtime::FRAME_TICKS_PER_SECOND);

struct Director {
    enum class Mode { Idle, Recording, Playing } mode = Mode::Idle;
    Game::GameLogic* logic = nullptr;
    Tape tape;
    /// Frames of the tape that have run to their end.
    uint32_t completed = 0;
    /// The round's numbers when the last of those frames ended.
    RoundSummary atCompleted;
    /// A frame time the tape cannot give back exactly was seen: this visit is not kept.
    bool inexact = false;
    // Set when a round draws its seed and cleared when it ends; KeepUnfinished saves only while it
    // is set.
    bool roundOpen = false;
    // Playback.
    bool visitBegun = false;
    // Counts the frames handed out, so the running frame is frames[next - 1]. Rounds and pauses
    // use the same count from one: a round begun during the third frame has frame 3 on the tape,
    // and next is 3 then.
    uint32_t next = 0;
    size_t nextRound = 0;
    size_t nextPause = 0;
    // True from the clock giving out a frame until EndFrame; without it the hooks would apply the
    // last frame again on frames the tape does not drive.
    bool handedOut = false;
    bool frozen = false;
    bool barBuilt = false;
    uint64_t playedTicks = 0;
    uint64_t tapeTicks = 0;
    std::function<void()> ended;
    std::string divergence;
    std::function<void(const Tape&)> sink;
    std::function<void(Game::GameLogic&)> barBuilder;
};

/// A fresh director that keeps what the game set once (where tapes go, how the bar is built).
Director Fresh(Director& old) {
    // The callbacks are moved out of the old director, so the result has to take its place.
    Director d;
    d.sink = std::move(old.sink);
    d.barBuilder = std::move(old.barBuilder);
    return d;
}

Director& D() {
    static Director d;
    return d;
}

void Diverge(std::string why) {
    // Only the first difference is kept, since later ones may just follow from it.
    if (D().divergence.empty()) D().divergence = std::move(why);
}

void Keep(const Tape& tape) {
    if (D().sink)
        D().sink(tape);
    else
        ReplayStore::Keep(tape);
}

void Reseed(uint32_t seed) {
    Engine::Random::InitState(seed);
}

} // namespace

// The frame hooks: the recorded frame time and time scale at the start of each frame, the zones held as
// recorded before anything reads them, and a forced restart where the tape's player started one.
void ReplayFrames::BeginFrame() {
    Director& d = D();
    // A held replay runs no frame, only this hook after the input is read: the bar's controls.
    if (d.mode == Director::Mode::Playing) ReplayBar::ReadHeldInput();
    if (d.mode == Director::Mode::Recording && d.logic) {
        const Engine::Time::State& t = Engine::Time::state();
        const auto ticks =
            static_cast<uint32_t>(std::lround(static_cast<double>(t.unscaledDeltaTime) * TICKS));
        // The time must come back as the very same float after going through whole ticks, or the
        // replay would drift from the round. Once inexact is set no more frames are added, and
        // nothing of this visit is saved.
        if (ticks > MAX_FRAME_TICKS || static_cast<float>(ticks) / TICKS != t.unscaledDeltaTime)
            d.inexact = true;
        if (d.tape.frames.size() >= MAX_FRAMES) d.inexact = true;
        // The zones start out free; ZonesRead fills them in later in the frame.
        if (!d.inexact) d.tape.frames.push_back(TapeFrame{ticks, t.timeScale, 0, {0, 0}});
        return;
    }
    if (d.mode != Director::Mode::Playing || !d.logic) return;
    if (!d.barBuilt && d.barBuilder) {
        d.barBuilt = true;
        d.barBuilder(*d.logic);
    }
    if (!d.handedOut) return;
    // The clock has already moved next past this frame.
    const TapeFrame& f = d.tape.frames[d.next - 1];
    if (Game::TouchTracker* tracker = d.logic->m_TouchTracker) {
        tracker->SetReplayZone(false, f.held & 1, HeightFromSteps(f.height[0]));
        tracker->SetReplayZone(true, f.held & 2, HeightFromSteps(f.height[1]));
    }
    // Only pauses noted at a frame's start are due here; those made during the frame's updates are
    // asked for with false.
    if (RoundReplay::PauseDue(true)) d.logic->ForcePause();
}

void ReplayFrames::Animate(float, float) {
    Director& d = D();
    // RoundSeed moves nextRound on, so a round that has already drawn its seed on this frame is
    // not forced a second time.
    if (d.mode != Director::Mode::Playing || !d.handedOut || !d.logic) return;
    // The player restarted or continued here through the round's panels; the replay has no player.
    if (d.nextRound < d.tape.rounds.size() && d.tape.rounds[d.nextRound].frame == d.next)
        d.logic->ForceRestart(d.tape.rounds[d.nextRound].continued);
}

void ReplayFrames::EndFrame() {
    Director& d = D();
    if (d.mode == Director::Mode::Recording) {
        // The count and the numbers are taken together, so that KeepUnfinished can cut the tape at
        // a frame whose score it knows.
        d.completed = static_cast<uint32_t>(d.tape.frames.size());
        if (const Game::GameState* round = d.logic ? d.logic->GetGameState() : nullptr)
            d.atCompleted = RoundReplay::Summarize(*round);
    }
    if (d.mode != Director::Mode::Playing || !d.handedOut) return;
    d.handedOut = false;
    if (d.next >= d.tape.frames.size() && d.ended) {
        // Moved out before the call, because the callback may replace the director that holds it.
        // The member is then set to null, as a moved-from function need not be empty, and the end
        // must be told only once.
        auto ended = std::move(d.ended);
        d.ended = nullptr;
        ended();
    }
}

void RoundReplay::VisitStarted(Game::GameLogic& logic) {
    Director& d = D();
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (!runtime) return;
    runtime->GetSystem<ReplayFrames>();
    if (d.mode == Director::Mode::Playing) {
        // A second start during the same playback must not rewind the clocks or reseed the
        // generator.
        if (d.visitBegun) return;
        d.visitBegun = true;
        d.logic = &logic;
        // Draws made before the first round's own seed must also match the recording.
        Reseed(d.tape.visitSeed);
        Engine::Time::State& t = Engine::Time::state();
        // Game time as it stood (gameplay reads it); the real clocks keep running as they were.
        t.time = d.tape.gameTime;
        t.fixedTime = d.tape.fixedTime;
        runtime->SetFixedAccumulator(d.tape.fixedAccumulator);
        Stats::Set(Game::StatIds::NextExtraLifeObstacle, d.tape.nextExtraLife);
        if (Config::RemoteConfig* config = Config::RemoteConfig::Instance()) {
            config->ExtraLifeObstacleMin = d.tape.extraLifeMin;
            config->ExtraLifeObstacleMax = d.tape.extraLifeMax;
        }
        if (logic.m_TouchTracker) logic.m_TouchTracker->SetReplayDriven(true);
        runtime->SetFrameClock([]() -> std::optional<float> {
            Director& p = D();
            if (p.mode != Director::Mode::Playing || p.frozen || !p.visitBegun ||
                p.next >= p.tape.frames.size())
                return std::nullopt;
            // Advancing here, before the frame runs, makes next the running frame's number for
            // every hook that compares against it.
            const TapeFrame& f = p.tape.frames[p.next++];
            p.playedTicks += f.ticks;
            Engine::Time::SetTimeScale(f.timeScale);
            p.handedOut = true;
            // The same division that BeginFrame checked while recording, so the frame gets exactly
            // the recorded float.
            return static_cast<float>(f.ticks) / TICKS;
        });
        return;
    }
    d = Fresh(d);
    d.mode = Director::Mode::Recording;
    d.logic = &logic;
    Tape& t = d.tape;
    t.build = PLONKETT_VERSION;
    t.mode = static_cast<uint8_t>(Game::GameLogic::CurrentGameMode());
    // The generator is restarted from a number it has just drawn: that one number on the tape is
    // then enough to bring back its state.
    t.visitSeed = Engine::Random::NextUInt();
    Reseed(t.visitSeed);
    const Engine::Time::State& clocks = Engine::Time::state();
    t.gameTime = clocks.time;
    t.fixedTime = clocks.fixedTime;
    t.unscaledTime = clocks.unscaledTime;
    t.fixedAccumulator = runtime->fixedAccumulator();
    t.nextExtraLife = Stats::Get(Game::StatIds::NextExtraLifeObstacle);
    if (const Config::RemoteConfig* config = Config::RemoteConfig::Instance()) {
        t.extraLifeMin = config->ExtraLifeObstacleMin;
        t.extraLifeMax = config->ExtraLifeObstacleMax;
    }
}

void RoundReplay::VisitEnded(Game::GameLogic& logic) {
    Director& d = D();
    // A controller other than the one being followed may end without touching the tape.
    if (d.logic != &logic) return;
    // Comes before the director is replaced or lets go of the logic, as it reads the open round
    // from both.
    KeepUnfinished();
    if (d.mode == Director::Mode::Recording) {
        d = Fresh(d);
        return;
    }
    // Cleared first, because ending the watch can call StopPlayback, which would otherwise reach
    // into the controller that is leaving.
    d.logic = nullptr;
    ReplayWatch::VisitEnded();
}

uint32_t RoundReplay::RoundSeed(bool continued) {
    Director& d = D();
    // Drawn in every mode. When idle it is the answer and the generator simply runs on; when
    // recording it goes on the tape; in playback the tape's seed replaces it.
    uint32_t seed = Engine::Random::NextUInt();
    if (d.mode == Director::Mode::Recording && d.logic) {
        if (d.tape.rounds.size() >= MAX_ROUNDS) d.inexact = true;
        // The frame count includes the running frame, which matches next in playback.
        d.tape.rounds.push_back({static_cast<uint32_t>(d.tape.frames.size()), seed, continued});
        if (const Game::GameLevelDefinition* level = d.logic->CurrentLevelDefinition())
            d.tape.level = Game::ToString(level->Id);
        d.roundOpen = true;
    } else if (d.mode == Director::Mode::Playing && d.visitBegun) {
        if (d.nextRound >= d.tape.rounds.size()) {
            Diverge(fmt::format("a round started on frame {} that the tape does not hold", d.next));
        } else {
            const RoundStart& r = d.tape.rounds[d.nextRound++];
            // A round on the wrong frame is reported, but still gets the tape's seed and uses up
            // its entry.
            if (r.frame != d.next || r.continued != continued)
                Diverge(fmt::format("a round started on frame {}, the tape's on frame {}", d.next, r.frame));
            seed = r.seed;
        }
    } else {
        return seed;
    }
    // Recording and playback both restart the generator here, so the round draws the same numbers
    // in each.
    Reseed(seed);
    return seed;
}

void RoundReplay::PlayPaused(bool atFrameStart) {
    Director& d = D();
    if (d.mode != Director::Mode::Recording || !d.logic) return;
    // A pause at a frame's start comes before that frame's time is taken.
    const auto frame = static_cast<uint32_t>(d.tape.frames.size()) + (atFrameStart ? 1u : 0u);
    // Keeps the list in frame order. With 10 frames on the tape, a pause at a frame's start is
    // noted for frame 11, and a pause then noted for frame 10 is dropped.
    if (!d.tape.pauses.empty() && d.tape.pauses.back().frame > frame) return;
    d.tape.pauses.push_back({frame, atFrameStart});
}

bool RoundReplay::PauseDue(bool atFrameStart) {
    Director& d = D();
    if (d.mode != Director::Mode::Playing || !d.handedOut || d.nextPause >= d.tape.pauses.size())
        return false;
    // Pauses are taken strictly in order, and each answers true once, so asking has an effect: the
    // caller must act on a true.
    const PlayPause& due = d.tape.pauses[d.nextPause];
    if (due.frame != d.next || due.atFrameStart != atFrameStart) return false;
    ++d.nextPause;
    return true;
}

void RoundReplay::ZonesRead(bool leftHeld, float leftY, bool rightHeld, float rightY) {
    Director& d = D();
    if (d.mode != Director::Mode::Recording || d.tape.frames.empty()) return;
    // Writes to the frame BeginFrame added; when the zones are read more than once in a frame, the
    // last reading stays.
    TapeFrame& f = d.tape.frames.back();
    f.held = static_cast<uint8_t>((leftHeld ? 1 : 0) | (rightHeld ? 2 : 0));
    f.height[0] = leftHeld ? HeightSteps(leftY) : 0;
    f.height[1] = rightHeld ? HeightSteps(rightY) : 0;
}

RoundSummary RoundReplay::Summarize(const Game::GameState& s) {
    // The order must follow RoundSummary's fields: they are all the same type, so a swap would
    // still compile.
    return {s.Points(),  s.PaddleHits,      s.ObstaclesFaced,  s.ObstaclesPassed(),
            s.LivesUsed, s.VersusPtsLeft(), s.VersusPtsRight()};
}

void RoundReplay::RoundEnded(const Game::GameState& round) {
    Director& d = D();
    if (d.mode != Director::Mode::Recording || d.inexact || d.tape.rounds.empty()) return;
    d.tape.summary = Summarize(round);
    d.tape.recordedAt = static_cast<int64_t>(std::time(nullptr));
    d.roundOpen = false;
    // The tape runs from the start of the visit and recording goes on afterwards: after the third
    // round it holds all three rounds, with the third one's numbers as its summary.
    Keep(d.tape);
}

void RoundReplay::KeepUnfinished() {
    Director& d = D();
    if (d.mode != Director::Mode::Recording || d.inexact || !d.roundOpen || !d.logic) return;
    const Game::GameState* round = d.logic->GetGameState();
    // A round that never ran is not worth keeping.
    if (!round || (d.logic->GameMovingTime() <= 0.0f && round->Points() == 0)) return;
    // Works on a copy, so the running recording is not cut short.
    Tape kept = d.tape;
    // Drops a frame that began but did not end: with 501 begun and 500 completed, 500 are kept,
    // and atCompleted holds the numbers for exactly those.
    kept.frames.resize(std::min<size_t>(d.completed, kept.frames.size()));
    // A round that began in the dropped frame has none of its play on the tape.
    if (kept.rounds.back().frame > kept.frames.size()) return;
    // A pause of the frame that had not ended (the quit's own loss of focus) is not on the tape.
    std::erase_if(kept.pauses, [&kept](const PlayPause& p) { return p.frame > kept.frames.size(); });
    kept.summary = d.atCompleted;
    kept.recordedAt = static_cast<int64_t>(std::time(nullptr));
    Keep(kept);
}

void RoundReplay::StartPlayback(Tape tape, std::function<void()> ended) {
    Director& d = D();
    // Drops any recording in progress. Nothing plays yet: the tape waits for VisitStarted to set
    // the clocks and the frame clock.
    d = Fresh(d);
    d.mode = Director::Mode::Playing;
    d.tape = std::move(tape);
    d.ended = std::move(ended);
    for (const TapeFrame& f : d.tape.frames)
        d.tapeTicks += f.ticks;
}

void RoundReplay::Freeze() {
    Director& d = D();
    if (d.mode != Director::Mode::Playing) return;
    // The mode stays Playing, so Playing() is still true and no recording can start until
    // StopPlayback. The end callback is dropped too, since the tape will not reach its end.
    d.frozen = true;
    d.handedOut = false;
    d.ended = nullptr;
    if (d.logic && d.logic->m_TouchTracker) d.logic->m_TouchTracker->Clear();
}

double RoundReplay::SecondsPlayed() {
    // Ticks are summed as integers and divided only here, so a long tape gathers no rounding
    // error; this is unscaled time.
    return static_cast<double>(D().playedTicks) / TICKS;
}

double RoundReplay::SecondsOnTape() {
    return static_cast<double>(D().tapeTicks) / TICKS;
}

void RoundReplay::SetBarBuilder(std::function<void(Game::GameLogic&)> builder) {
    D().barBuilder = std::move(builder);
}

bool RoundReplay::Playing() {
    return D().mode == Director::Mode::Playing;
}

void RoundReplay::StopPlayback() {
    Director& d = D();
    if (d.mode != Director::Mode::Playing) return;
    // The clock is taken off and the tracker handed back before the director is replaced, since
    // the logic pointer is lost with it.
    if (Engine::Runtime* runtime = Engine::Runtime::current()) runtime->SetFrameClock({});
    if (d.logic && d.logic->m_TouchTracker) d.logic->m_TouchTracker->SetReplayDriven(false);
    d = Fresh(d);
}

uint32_t RoundReplay::FramesPlayed() {
    // Includes the frame now running, as next moves on when a frame is handed out.
    return D().mode == Director::Mode::Playing ? D().next : 0;
}

uint32_t RoundReplay::FramesOnTape() {
    return D().mode == Director::Mode::Playing ? static_cast<uint32_t>(D().tape.frames.size()) : 0;
}

const std::string& RoundReplay::Divergence() {
    // A reference into the live director: starting or stopping playback empties it, so a caller
    // that needs the text later must copy it first.
    return D().divergence;
}

void RoundReplay::SetSink(std::function<void(const Tape&)> sink) {
    // The sink outlives visits and playbacks, as Fresh carries it over; an empty one sends tapes
    // to ReplayStore again.
    D().sink = std::move(sink);
}

const Tape* RoundReplay::Recording() {
    // Points at the live tape, which grows with each frame and is replaced when the visit ends.
    return D().mode == Director::Mode::Recording ? &D().tape : nullptr;
}

} // namespace Plonkett::Replay
