/*
 * Runs a replay file from the command line and judges whether the game repeated what was recorded.
 * Main loads and checks the tape, makes a scratch data folder and hands both to Play, which sets
 * up the level and mode, starts the playback and asks the runtime to quit when the tape ends. The
 * verdict and the JSON summary come from the live game state, so they are taken inside the report
 * callback, not after Play returns. Main then turns the verdict into the exit code.
 */
#include "replay/ReplayRun.h"
#include "core/GameServices.h"
#include "engine/app/App.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/GameLevelDefinition.h"
#include "game/GameLevelId.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "persistence/AppLogic.h"
#include "persistence/PlayerPrefIds.h"
#include "replay/ReplayFile.h"
#include "replay/RoundReplay.h"
#include "util/ScratchFolder.h"
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Plonkett::Replay {

void ReplayRun::AddOptions(CLI::App& cli, std::string& replayFile) {
    cli.add_option("--replay", replayFile, "Play a replay file (windowed, or --headless with --summary-json)")
        ->type_name("FILE");
}

std::string ReplayRun::CheckPlayable(const Tape& tape) {
    // The version strings must be equal; an older or newer build is refused alike.
    if (tape.build != PLONKETT_VERSION)
        return fmt::format(
            "it was recorded by plonkett {} and this is plonkett {}; a replay plays only in the "
            "build that recorded it",
            tape.build, PLONKETT_VERSION);
    const Game::GameLevelDefinition* level = Game::GameLevelDefinition::FindByName(tape.level);
    // Both are needed: a level may be defined while its scene is absent from this build.
    if (!level || !Engine::SceneManager::HasScene(level->LevelPath))
        return "it is of a level this game does not have ('" + tape.level + "')";
    return {};
}

namespace {

// Used for the played and the recorded round alike, so both carry the same keys; the ordered type
// keeps them in this order in the output.
nlohmann::ordered_json Numbers(const RoundSummary& s) {
    nlohmann::ordered_json j;
    j["points"] = s.points;
    j["paddle_hits"] = s.paddleHits;
    j["obstacles_faced"] = s.obstaclesFaced;
    j["obstacles_passed"] = s.obstaclesPassed;
    j["lives_used"] = s.livesUsed;
    j["versus_left"] = s.versusLeft;
    j["versus_right"] = s.versusRight;
    return j;
}

RoundSummary Played() {
    Game::GameLogic* logic = Game::GameLogic::Instance();
    const Game::GameState* round = logic ? logic->GetGameState() : nullptr;
    // Without a game or a round in it this is a default summary, so asking too late gives a wrong
    // comparison and not a crash.
    return round ? RoundReplay::Summarize(*round) : RoundSummary{};
}

} // namespace

// Three tests, since each can fail alone: no divergence was noted, the playback reached the last
// frame, and the final numbers agree. A viewer who leaves at frame 200 of 600 fails the second.
bool ReplayRun::Matches(const Tape& tape) {
    return RoundReplay::Divergence().empty() && RoundReplay::FramesPlayed() == tape.frames.size() &&
           Played() == tape.summary;
}

std::string ReplayRun::SummaryJson(const Tape& tape) {
    nlohmann::ordered_json j;
    j["level"] = tape.level;
    j["mode"] = tape.mode == 2 ? "versus" : "single";
    // The played numbers go at the top level and the recorded ones under "recorded", where the
    // same keys don't collide.
    const nlohmann::ordered_json played = Numbers(Played());
    for (const auto& [key, value] : played.items())
        j[key] = value;
    j["frames"] = RoundReplay::FramesPlayed();
    j["recorded_frames"] = tape.frames.size();
    j["recorded"] = Numbers(tape.summary);
    j["matches"] = Matches(tape);
    j["divergence"] = RoundReplay::Divergence().empty() ? nlohmann::ordered_json(nullptr)
                                                        : nlohmann::ordered_json(RoundReplay::Divergence());
    return j.dump();
}

int ReplayRun::Play(const Tape& tape, Engine::AppOptions app, const std::function<bool()>& report) {
    app.scene = "GameController";
    // The length comes from the tape, whose end requests the quit below, not from a frame or time
    // limit in the options.
    app.frames = 0;
    app.seconds = 0.0;
    Engine::RunHooks hooks;
    hooks.started = [&tape] {
        // Level, flag and game mode are set before StartPlayback, so the playback begins with the
        // tape's own settings in place.
        Engine::PlayerPrefs::SetString(PlayerPrefIds::CurrentLevelId, tape.level);
        Engine::PlayerPrefs::SetInt(PlayerPrefIds::InGameFlag, 1);
        Core::GameServices::EnsureAll();
        AppLogic::Instance()->SetCurrentGameMode(tape.mode == 2 ? Game::GameMode::LeftVsRight
                                                                : Game::GameMode::SinglePlayer);
        // Called when the tape has run out; the runtime is looked up then, as there may be none.
        RoundReplay::StartPlayback(tape, [] {
            if (Engine::Runtime* runtime = Engine::Runtime::current()) runtime->RequestQuit();
        });
    };
    hooks.report = [&report](const Engine::RunStats&) { return report(); };
    const int code = Engine::RunApp(app, hooks);
    RoundReplay::StopPlayback();
    return code;
}

int ReplayRun::Main(const std::string& file, const Core::GameRunOptions& game, Engine::AppOptions app) {
    ReplayFile::Result read = ReplayFile::Load(file);
    if (!read.ok()) {
        std::fprintf(stderr, "plonkett: %s\n", read.error.c_str());
        return 2;
    }
    if (std::string why = CheckPlayable(read.tape); !why.empty()) {
        std::fprintf(stderr, "plonkett: the replay %s cannot be played: %s\n", file.c_str(), why.c_str());
        return 2;
    }
    // Tested before the run, so that a bad summary path is reported at once and not after the
    // whole replay.
    if (std::string error = Core::GameRun::CheckSummaryPath(game); !error.empty()) {
        std::fprintf(stderr, "plonkett: %s\n", error.c_str());
        return 1;
    }
    // A data folder of the run's own: nothing the replay does reaches the player's profile.
    const Corvane::Utils::ScratchFolder scratch("plonkett-replay");
    if (scratch.path().empty()) {
        std::fprintf(stderr, "plonkett: no folder could be made for the replay's run\n");
        return 1;
    }
    // Lives until Main returns, as Play's hooks and the report below hold references to it.
    const Tape tape = std::move(read.tape);
    app.dataDir = scratch.path().string();
    bool matched = false;
    std::string divergence;
    // The results are copied out to locals here because the scenes they come from are gone once
    // Play returns.
    int code = Play(tape, app, [&tape, &matched, &divergence, path = game.summaryJson] {
        matched = Matches(tape);
        divergence = RoundReplay::Divergence();
        return path.empty() || Core::GameRun::WriteSummary(path, SummaryJson(tape));
    });
    // Only a run that otherwise succeeded is turned into a failure; another exit code is passed on
    // as it is.
    if (code == 0 && !matched) {
        std::fprintf(stderr, "plonkett: the replay %s did not play as it was recorded%s%s\n", file.c_str(),
                     divergence.empty() ? "" : ": ", divergence.c_str());
        code = 1;
    }
    return code;
}

} // namespace Plonkett::Replay
