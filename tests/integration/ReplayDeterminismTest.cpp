// Rounds recorded from bot play come back exactly when played from their tapes: fifty seeds on every
// level, without a window at two screen sizes, and through the software renderer's offscreen window at
// the same sizes (a round or two by default; every round with PLONKETT_HEAVY=1).
#include "HeadlessGameRun.h"
#include "engine/core/FrameTimeSnap.h"
#include "engine/core/Runtime.h"
#include "game/GameLogic.h"
#include "replay/ReplayRun.h"
#include "replay/RoundReplay.h"
#include "support/TempDir.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

using namespace Plonkett;
using Replay::RoundReplay;
using Replay::Tape;

namespace {

constexpr int ROUNDS_PER_LEVEL = 50;
constexpr double ROUND_SECONDS = 25.0;

/// The tape of the last round the bot played: `seconds` of a visit of the level from the boot on, at
/// 60 frames a second or with the frame times `clock` gives.
Tape RecordBotRound(const std::string& level, uint32_t seed, double seconds,
                    std::function<std::optional<float>()> clock = {}, const std::string& script = {}) {
    Tape kept;
    RoundReplay::SetSink([&kept](const Tape& tape) { kept = tape; });
    Engine::AppOptions app;
    app.seconds = seconds;
    app.seed = seed;
    app.seedGiven = true;
    app.inputScript = script;
    Core::GameRunOptions game;
    game.level = level;
    game.bot = true;
    Testing::RunHeadlessGame(
        app, game, [](const Engine::RunStats&) {},
        [clock] {
            if (clock) Engine::Runtime::current()->SetFrameClock(clock);
        });
    RoundReplay::SetSink({});
    return kept;
}

struct Playback {
    bool matched = false;
    Replay::RoundSummary played;
    std::string divergence;
};

/// Plays the tape in a fresh profile at the size, headless or in the software renderer's window.
Playback Play(const Tape& tape, int width, int height, bool rendered) {
    Testing::TempPrefs prefs;
    Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
    Scenes::RegisterAll();
    Engine::AppOptions app;
    app.headless = !rendered;
    app.windowWidth = width;
    app.windowHeight = height;
    app.windowGiven = true;
    if (rendered) app.screenshot = prefs.dir.file("last-frame.png");
    Playback result;
    EXPECT_EQ(Replay::ReplayRun::Play(tape, app,
                                      [&] {
                                          result.matched = Replay::ReplayRun::Matches(tape);
                                          result.divergence = RoundReplay::Divergence();
                                          if (Game::GameLogic* logic = Game::GameLogic::Instance())
                                              result.played = RoundReplay::Summarize(*logic->GetGameState());
                                          return true;
                                      }),
              0);
    Engine::Services::Reset();
    Corvane::Persistence::StatsData::ForgetModels();
    Halverd::Localization::Localization::ResetState();
    return result;
}

void ExpectSameRound(const Tape& tape, const Playback& p, const std::string& where) {
    EXPECT_TRUE(p.matched) << where << (p.divergence.empty() ? "" : ": " + p.divergence);
    EXPECT_EQ(p.played, tape.summary)
        << where << ": " << p.played.points << " points, recorded " << tape.summary.points;
}

int SoftwareRounds() {
    const char* heavy = std::getenv("PLONKETT_HEAVY");
    return heavy && std::string(heavy) == "1" ? ROUNDS_PER_LEVEL : 1;
}

class ReplayDeterminism : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(ReplayDeterminism, FiftyRecordedRoundsPlayBackExactlyAtEverySize) {
    int scored = 0;
    for (int i = 0; i < ROUNDS_PER_LEVEL; ++i) {
        const auto seed = static_cast<uint32_t>(1000 + i);
        const Tape tape = RecordBotRound(GetParam(), seed, ROUND_SECONDS);
        ASSERT_FALSE(tape.frames.empty()) << "seed " << seed << " kept no round";
        scored += tape.summary.points > 0;
        const std::string where = std::string(GetParam()) + " seed " + std::to_string(seed);
        ExpectSameRound(tape, Play(tape, 1280, 720, false), where + " headless 1280x720");
        ExpectSameRound(tape, Play(tape, 2340, 1080, false), where + " headless 2340x1080");
        if (i < SoftwareRounds()) {
            ExpectSameRound(tape, Play(tape, 1280, 720, true), where + " rendered 1280x720");
            ExpectSameRound(tape, Play(tape, 2340, 1080, true), where + " rendered 2340x1080");
        }
    }
    // The rounds were real rounds: the bot scored in nearly all of them.
    EXPECT_GT(scored, ROUNDS_PER_LEVEL * 3 / 4);
}

TEST_P(ReplayDeterminism, RoundsPlayedAtAnyFrameRateComeBack) {
    // A 144 Hz display read by a slightly noisy clock, a frame now and then that takes far longer, and a
    // stretch at 30 frames a second, through the runtime's own snapping of real frame times.
    for (uint32_t seed : {7u, 8u, 9u}) {
        Engine::FrameTimeSnap snap;
        int frame = 0;
        const Tape tape =
            RecordBotRound(GetParam(), seed, ROUND_SECONDS, [&snap, &frame, seed]() -> std::optional<float> {
                ++frame;
                const double period = (frame / 600) % 2 ? 1.0 / 30.0 : 1.0 / 144.0;
                const double noise = ((frame * 7919 + static_cast<int>(seed)) % 9 - 4) * 0.0001;
                return snap.Next(frame % 211 == 0 ? 0.2 : period + noise);
            });
        ASSERT_FALSE(tape.frames.empty());
        std::set<uint32_t> frameTimes;
        for (const Replay::TapeFrame& f : tape.frames)
            frameTimes.insert(f.ticks);
        EXPECT_GE(frameTimes.size(), 3u) << "the tape holds the frame times the run had";
        const std::string where = std::string(GetParam()) + " seed " + std::to_string(seed);
        ExpectSameRound(tape, Play(tape, 1280, 720, false), where + " 1280x720");
        ExpectSameRound(tape, Play(tape, 2340, 1080, false), where + " 2340x1080");
    }
}

TEST_P(ReplayDeterminism, PausesByKeyAndByLosingFocusComeBack) {
    Testing::TempDir dir;
    const std::string script = dir.file("pauses.txt");
    std::ofstream(script) << "9 key P\n13 key Escape\n";
    int frame = 0;
    Engine::Runtime* runtime = nullptr;
    const Tape tape = RecordBotRound(
        GetParam(), 3, ROUND_SECONDS,
        [&frame, &runtime]() -> std::optional<float> {
            runtime = Engine::Runtime::current();
            // The game loses focus now and then, as a phone does when a call comes in.
            if (++frame % 500 == 0) runtime->SendApplicationFocus(false);
            return std::nullopt;
        },
        script);
    EXPECT_GE(tape.pauses.size(), 2u) << "the bot was in play when the pauses came";
    const std::string where = std::string(GetParam()) + " with pauses";
    ExpectSameRound(tape, Play(tape, 1280, 720, false), where);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ReplayDeterminism,
                         ::testing::Values("Original", "Pinball", "EightBit", "MiniGolf", "Dark"),
                         [](const auto& info) { return std::string(info.param); });
