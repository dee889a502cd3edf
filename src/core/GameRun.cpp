#include "core/GameRun.h"
#include "audio/GameAudio.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/AutoplayBot.h"
#include "game/FlowBot.h"
#include "game/GameLevelDefinition.h"
#include "game/GameLogic.h"
#include "persistence/AppLogic.h"
#include "persistence/AppServices.h"
#include "persistence/PlayerPrefIds.h"
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace Plonkett::Core {

using Game::GameMode;

void GameRun::AddOptions(CLI::App& cli, GameRunOptions& o) {
    cli.add_option("--level", o.level, "Level to play (Original, Pinball, EightBit, MiniGolf, Dark)")
        ->type_name("NAME");
    cli.add_option("--mode", o.mode, "Game mode: single or versus")
        ->check(CLI::IsMember({"single", "versus"}));
    cli.add_flag("--bot", o.bot, "Let the autoplay bot hold both touch zones and play");
    cli.add_flag("--bot-extremes", o.botExtremes,
                 "The bot drives the paddles into the walls (a stress test)");
    cli.add_option("--summary-json", o.summaryJson,
                   "Write a JSON summary of the run to FILE at exit (- for stdout)")
        ->type_name("FILE");
}

std::string GameRun::Validate(const GameRunOptions& o) {
    if (o.level.empty()) return {};
    const Game::GameLevelDefinition* level = Game::GameLevelDefinition::FindByName(o.level);
    if (!level) return "unknown level '" + o.level + "'";
    if (!Engine::SceneManager::HasScene(level->LevelPath))
        return "level '" + o.level + "' is not playable yet";
    return {};
}

std::string GameRun::CheckSummaryPath(const GameRunOptions& o) {
    if (o.summaryJson.empty() || o.summaryJson == "-") return {};
    namespace fs = std::filesystem;
    const fs::path path(o.summaryJson);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    if (fs::is_directory(path, ec) || !fs::is_directory(folder, ec) || access(folder.c_str(), W_OK) != 0)
        return "could not write the summary to " + o.summaryJson;
    return {};
}

Engine::RunHooks GameRun::Hooks(const GameRunOptions& o) {
    Engine::RunHooks hooks;
    hooks.started = [o] {
        if (!o.level.empty())
            Engine::PlayerPrefs::SetString(
                PlayerPrefIds::CurrentLevelId,
                Game::ToString(Game::GameLevelDefinition::FindByName(o.level)->Id));
        Engine::GameObject* audio = GameAudio::Build();
        if (audio) Engine::GameObject::DontDestroyOnLoad(audio);
        GameAudio* rig = GameAudio::Instance();
        AppServices::EnsureCreated(rig ? rig->SharedMixer() : nullptr);
        if (!o.mode.empty())
            AppLogic::Instance()->SetCurrentGameMode(o.mode == "versus" ? GameMode::LeftVsRight
                                                                        : GameMode::SinglePlayer);
        if (o.bot || o.botExtremes) {
            Engine::GameObject* bot = Engine::GameObject::Create("AutoplayBot");
            Engine::GameObject::DontDestroyOnLoad(bot);
            bot->AddComponent<Game::AutoplayBot>()->m_Extremes = o.botExtremes;
            bot->AddComponent<Game::FlowBot>();
        }
    };
    if (!o.summaryJson.empty()) {
        hooks.report = [path = o.summaryJson](const Engine::RunStats& stats) {
            const std::string text = SummaryJson(stats);
            if (path == "-") {
                std::printf("%s\n", text.c_str());
                return true;
            }
            std::ofstream out(path);
            out << text << '\n';
            out.flush();
            if (!out) std::fprintf(stderr, "plonkett: could not write the summary to %s\n", path.c_str());
            return static_cast<bool>(out);
        };
    }
    return hooks;
}

std::string GameRun::SummaryJson(const Engine::RunStats& stats) {
    nlohmann::ordered_json j;
    Game::GameLogic* logic = Game::GameLogic::Instance();
    const Game::GameLogic::RunTotals t = logic ? logic->Totals() : Game::GameLogic::RunTotals{};
    const Game::GameLevelDefinition* level = logic ? logic->CurrentLevelDefinition() : nullptr;
    j["level"] = level ? Game::ToString(level->Id) : "None";
    j["mode"] = Game::GameLogic::CurrentGameMode() == GameMode::LeftVsRight ? "versus" : "single";
    j["rounds"] = t.rounds;
    j["points"] = t.points;
    j["paddle_hits"] = t.paddleHits;
    j["obstacles_faced"] = t.obstaclesFaced;
    j["obstacles_passed"] = t.obstaclesPassed;
    j["pucks_lost"] = t.pucksLost;
    j["versus_left"] = t.versusLeft;
    j["versus_right"] = t.versusRight;
    j["scenes"] = stats.scenes;
    j["exit_reason"] = stats.exitReason;
    j["frames"] = stats.frames;
    j["sim_seconds"] = stats.simulatedSeconds;
    j["wall_seconds"] = stats.wallSeconds;
    return j.dump();
}

} // namespace Plonkett::Core
