/*
 * Carries the command-line choices for a round into the game and describes the run as JSON.
 * AddOptions fills the options, Validate and CheckSummaryPath turn down bad ones before the run,
 * and Hooks packs the rest into callbacks that hold their own copies. The started hook passes the
 * choices on through PlayerPrefs, AppLogic and a bot object. SummaryJson reads the live GameLogic,
 * and StatusJson builds on its output, so a key added to the summary shows up in the status too.
 */
#include "core/GameRun.h"
#include "core/GameServices.h"
#include "engine/input/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/AutoplayBot.h"
#include "game/FlowBot.h"
#include "game/GameLevel.h"
#include "game/GameLevelDefinition.h"
#include "game/GameLogic.h"
#include "game/Puck.h"
#include "game/PuckEscapeGuard.h"
#include "game/PuckStillWatch.h"
#include "localization/Localization.h"
#include "localization/LocalizationData.h"
#include "persistence/AppLogic.h"
#include "persistence/PlayerPrefIds.h"
#include "persistence/StatsData.h"
#include "replay/RoundReplay.h"
#include "ui/screens/ScreenController.h"
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace Plonkett::Core {

using Game::GameMode;

// The parser checks only the fixed lists, mode and bot skill. Level and language accept any text
// here, because Validate looks them up in the game's own tables.
void GameRun::AddOptions(CLI::App& cli, GameRunOptions& o) {
    cli.add_option("--level", o.level, "Level to play (Original, Pinball, EightBit, MiniGolf, Dark)")
        ->type_name("NAME");
    cli.add_option("--mode", o.mode, "Game mode: single or versus")
        ->check(CLI::IsMember({"single", "versus"}));
    cli.add_flag("--bot", o.bot, "Let the autoplay bot hold both touch zones and play");
    cli.add_option(
           "--bot-skill", o.botSkill,
           "How well the bot plays: novice, medium (default), expert (an upper bound no person reaches) "
           "or player (a person's reaction and finger on a touch screen)")
        ->check(CLI::IsMember({"novice", "medium", "expert", "player"}));
    cli.add_flag("--bot-extremes", o.botExtremes,
                 "The bot drives the paddles into the walls (a stress test)");
    cli.add_option("--obstacle", o.obstacle,
                   "Obstacle for --scene ObstacleGallery to play (list prints the names)");
    cli.add_option(
           "--lang", o.lang,
           "Language of this run: en, de, fr, es, it, pt-BR, pl, tr, ja, or pseudo (every text longer, "
           "accented, in brackets); "
           "the stored choice stays")
        ->type_name("CULTURE");
    cli.add_option("--summary-json", o.summaryJson,
                   "Write a JSON summary of the run to FILE at exit (- for stdout)")
        ->type_name("FILE");
}

std::string GameRun::Validate(const GameRunOptions& o) {
    if (!o.lang.empty() && !Halverd::Localization::LocalizationData::Shipped().Contains(o.lang))
        return "unknown language '" + o.lang + "'";
    // No level asked for means the stored choice stands, so there is nothing more to check.
    if (o.level.empty()) return {};
    const Game::GameLevelDefinition* level = Game::GameLevelDefinition::FindByName(o.level);
    // Hooks dereferences the result of the same lookup without a test, so an unknown name has to
    // be stopped here, before the hooks run.
    if (!level) return "unknown level '" + o.level + "'";
    if (!Engine::SceneManager::HasScene(level->LevelPath))
        return "level '" + o.level + "' is not playable yet";
    return {};
}

std::string GameRun::CheckSummaryPath(const GameRunOptions& o) {
    if (o.summaryJson.empty() || o.summaryJson == "-") return {};
    namespace fs = std::filesystem;
    const fs::path path(o.summaryJson);
    // A bare file name has no parent path: "run.json" is checked against ".", while "out/run.json"
    // is checked against "out".
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    // The error_code overloads report a failed lookup as false instead of throwing, so a missing
    // folder ends in the message below. The file itself is not opened, so an earlier summary stays
    // intact until the run ends.
    if (fs::is_directory(path, ec) || !fs::is_directory(folder, ec) || access(folder.c_str(), W_OK) != 0)
        return "could not write the summary to " + o.summaryJson;
    return {};
}

Engine::RunHooks GameRun::Hooks(const GameRunOptions& o) {
    Engine::RunHooks hooks;
    // The options are captured by value, since the hook runs after this function has returned and
    // the caller's struct may be gone by then.
    hooks.started = [o] {
        if (!o.lang.empty()) Halverd::Localization::Localization::SetCultureOverride(o.lang);
        // Relies on Validate having accepted the name. What is stored is the text form of the
        // level's id, not the text typed on the command line.
        if (!o.level.empty())
            Engine::PlayerPrefs::SetString(
                PlayerPrefIds::CurrentLevelId,
                Game::ToString(Game::GameLevelDefinition::FindByName(o.level)->Id));
        // Asking for a level, a mode or the bot asks for a round: the boot then continues into it, as it
        // does for a player who left during one.
        if (!o.level.empty() || !o.mode.empty() || o.bot || o.botExtremes)
            Engine::PlayerPrefs::SetInt(PlayerPrefIds::InGameFlag, 1);
        // The services come from the boot's initialisation scene, or from the scene started directly;
        // a game mode on the command line needs AppLogic now.
        if (!o.mode.empty()) {
            // AppLogic is used right below, so it must exist by now. Services made here are not
            // made twice, as each create call skips what is already there.
            GameServices::EnsureAll();
            AppLogic::Instance()->SetCurrentGameMode(o.mode == "versus" ? GameMode::LeftVsRight
                                                                        : GameMode::SinglePlayer);
        }
        // --bot-extremes brings in the bot on its own, without --bot. The object has to outlive
        // scene changes, because the bot plays on from the menu into the round.
        if (o.bot || o.botExtremes) {
            Engine::GameObject* bot = Engine::GameObject::Create("AutoplayBot");
            Engine::GameObject::DontDestroyOnLoad(bot);
            auto* player = bot->AddComponent<Game::AutoplayBot>();
            player->m_Extremes = o.botExtremes;
            // Text that names no skill falls back to medium.
            player->m_Skill = Game::ParseBotSkill(o.botSkill).value_or(Game::BotSkill::Medium);
            auto* hands = bot->AddComponent<Game::FlowBot>();
            // AddOptions offers no switch for this; code that fills the options itself can set it.
            // Otherwise the component keeps its own default chance.
            if (o.botTakesEveryContinue) hands->m_ContinueChance = 1.0f;
        }
    };
    hooks.status = &StatusJson;
    // Without a path the report hook stays empty, and whoever wraps these hooks has to allow for
    // that, as FlashCheckRun::Wrap does.
    if (!o.summaryJson.empty()) {
        hooks.report = [path = o.summaryJson](const Engine::RunStats& stats) {
            return WriteSummary(path, SummaryJson(stats));
        };
    }
    return hooks;
}

bool GameRun::WriteSummary(const std::string& path, const std::string& text) {
    if (path == "-") {
        std::printf("%s\n", text.c_str());
        return true;
    }
    std::ofstream out(path);
    out << text << '\n';
    // Flushing before the test matters: the text may still sit in the stream's buffer, and a full
    // disk would only show up once it is written out.
    out.flush();
    if (!out) std::fprintf(stderr, "plonkett: could not write the summary to %s\n", path.c_str());
    return static_cast<bool>(out);
}

std::string GameRun::StatusJson(const Engine::RunStats& stats) {
    // Parsing the summary back into an ordered object keeps its keys in their order, with the
    // status keys after them.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(SummaryJson(stats));
    Game::GameLogic* logic = Game::GameLogic::Instance();
    const auto* camera = logic ? logic->GameCamera() : nullptr;
    const int height = Engine::Screen::height();
    // The level's best score as the game holds it, and the stat it is stored under.
    const Game::GameLevelDefinition* level = logic ? logic->CurrentLevelDefinition() : nullptr;
    // Both branches are made JSON values because a string and a null have no common type for the
    // conditional. Without a level the stat is null and the best score below is 0.
    j["best_stat"] =
        level ? nlohmann::ordered_json(level->StatIdHighestScore()) : nlohmann::ordered_json(nullptr);
    j["best"] = level ? Corvane::Persistence::StatsData::Get(level->StatIdHighestScore()) : 0;
    j["replay"] = Replay::RoundReplay::Playing();
    // Set to null first so that the key is present even when no position can be given.
    j["puck_y"] = nullptr;
    // A position needs a camera, a screen height to divide by and at least one active puck;
    // between rounds any of these may be missing.
    if (camera && height > 0 && logic && !logic->ActivePucks().empty()) {
        const Engine::Vector3 at = logic->ActivePucks().front()->transform().position();
        // Screen points count up from the bottom, so the fraction is turned over: at height 1000 a
        // puck at y 250 gives 1 - 0.25 = 0.75, three quarters of the way down.
        j["puck_y"] = 1.0f - camera->WorldToScreenPoint(at).y / static_cast<float>(height);
    }
    return j.dump();
}

std::string GameRun::SummaryJson(const Engine::RunStats& stats) {
    nlohmann::ordered_json j;
    Game::GameLogic* logic = Game::GameLogic::Instance();
    // Before a GameLogic exists, for instance in the menu, default totals are reported, so the
    // summary has the same keys at any moment of the run.
    const Game::GameLogic::RunTotals t = logic ? logic->Totals() : Game::GameLogic::RunTotals{};
    const Game::GameLevelDefinition* level = logic ? logic->CurrentLevelDefinition() : nullptr;
    j["level"] = level ? Game::ToString(level->Id) : "None";
    j["mode"] = Game::GameLogic::CurrentGameMode() == GameMode::LeftVsRight ? "versus" : "single";
    const std::string screen = Screens::ScreenController::CurrentScreenName();
    // An empty name means no current screen and is written as null, not as an empty string.
    j["screen"] = screen.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(screen);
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
    // The two watchers sit on the level's own object. With no level loaded, or none of these
    // components on it, the values below are 0, which therefore does not prove that a watch took
    // place.
    Game::GameLevel* field = logic ? logic->CurrentLevelData() : nullptr;
    const auto* guard = field ? field->GetComponent<Game::PuckEscapeGuard>() : nullptr;
    const auto* still = field ? field->GetComponent<Game::PuckStillWatch>() : nullptr;
    j["escapes"] = guard ? guard->escapes() : 0;
    j["longest_still_s"] = still ? still->LongestStillSeconds() : 0.0f;
    j["frames"] = stats.frames;
    j["sim_seconds"] = stats.simulatedSeconds;
    j["wall_seconds"] = stats.wallSeconds;
    return j.dump();
}

} // namespace Plonkett::Core
