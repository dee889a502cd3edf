/*
 * Plays one bot round inside a full headless engine run and turns its record into JSON and back.
 * Play fills the engine and game options from the spec, adds a recorder object when the run starts
 * and copies its figures out when the run finishes. ToJson and FromJson share one set of key
 * names, so a key changed in one must change in the other.
 */
#include "core/BalanceRound.h"
#include "core/GameRun.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "persistence/AppLogic.h"
#include "util/ScratchFolder.h"
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace Plonkett::Core {

using Game::RoundRecorder;

RoundRecorder::Record BalanceRound::Play(const BalanceRoundSpec& spec) {
    // Declared first, so it is destroyed last: the folder has to exist for as long as RunApp uses
    // it as the data directory.
    const Corvane::Utils::ScratchFolder store("plonkett-balance");
    Engine::AppOptions app;
    app.headless = true;
    app.seconds = spec.minutes * 60.0;
    app.seed = spec.seed;
    app.seedGiven = true;
    app.scene = "GameController";
    app.dataDir = store.path().string();
    app.assetsDir = spec.assetsDir;
    GameRunOptions game;
    game.level = spec.level;
    game.mode = "single";
    game.bot = true;
    game.botSkill = Game::ToString(spec.skill);
    game.botTakesEveryContinue = true;
    // The lives clock runs on the run's virtual time, so that lives come back as they would for a person
    // playing this long, and the same seed regenerates them at the same moments.
    constexpr int64_t START_UNIX_SECONDS = 1767225600; // 2026-01-01
    // Counts whole seconds from the start of the run: 90.7 s in, the clock reads
    // START_UNIX_SECONDS + 90.
    AppLogic::SetUnixClock(
        [] { return START_UNIX_SECONDS + static_cast<int64_t>(Engine::Time::realtimeSinceStartup()); });
    Engine::RunHooks hooks = GameRun::Hooks(game);
    RoundRecorder* recorder = nullptr;
    // The capture copies the hook GameRun set before the assignment replaces it, so that hook
    // still runs, and runs first. The recorder pointer is captured by reference, which holds
    // because the hook is used within RunApp, while this function's locals live.
    hooks.started = [base = hooks.started, &recorder] {
        if (base) base();
        Engine::GameObject* g = Engine::GameObject::Create("RoundRecorder");
        Engine::GameObject::DontDestroyOnLoad(g);
        recorder = g->AddComponent<RoundRecorder>();
    };
    RoundRecorder::Record record;
    // Only this copy is read after the run. If the start hook never ran, the record keeps its
    // default values.
    hooks.finished = [&](const Engine::RunStats&) {
        if (recorder) record = recorder->Snapshot();
    };
    Engine::RunApp(app, hooks);
    AppLogic::SetUnixClock(nullptr);
    return record;
}

nlohmann::json BalanceRound::ToJson(const RoundRecorder::Record& r) {
    nlohmann::ordered_json j;
    j["game_over"] = r.gameOver;
    j["obstacles_passed"] = r.obstaclesPassed;
    j["points"] = r.points;
    j["paddle_hits"] = r.paddleHits;
    j["moving_s"] = r.movingSeconds;
    j["first_loss_s"] = r.firstLossSeconds;
    j["unlock_s"] = r.unlockSeconds;
    j["lives_lost"] = r.livesLost;
    j["lives_lost_without_obstacle"] = r.livesLostWithoutObstacle;
    j["extras_lost"] = r.extrasLost;
    j["extra_lives_shown"] = r.extraLivesShown;
    j["longest_without_paddle_hit_s"] = r.longestWithoutPaddleHit;
    nlohmann::ordered_json obstacles = nlohmann::ordered_json::object();
    for (const auto& [name, o] : r.obstacles)
        obstacles[name] = {{"appearances", o.appearances}, {"pucks_lost", o.pucksLost}, {"holds_s", o.holds}};
    j["obstacles"] = obstacles;
    // The text round trip turns the ordered object into a plain json, whose keys are sorted by
    // name, so the order above does not reach the caller.
    return nlohmann::json::parse(j.dump());
}

RoundRecorder::Record BalanceRound::FromJson(const nlohmann::json& j) {
    RoundRecorder::Record r;
    r.gameOver = j.value("game_over", false);
    r.obstaclesPassed = j.value("obstacles_passed", 0);
    r.points = j.value("points", 0);
    r.paddleHits = j.value("paddle_hits", 0);
    r.movingSeconds = j.value("moving_s", 0.0f);
    // A missing time reads as -1, not 0, because BalanceSummary takes a negative time as an event
    // that never came.
    r.firstLossSeconds = j.value("first_loss_s", -1.0f);
    r.unlockSeconds = j.value("unlock_s", -1.0f);
    r.livesLost = j.value("lives_lost", 0);
    r.livesLostWithoutObstacle = j.value("lives_lost_without_obstacle", 0);
    r.extrasLost = j.value("extras_lost", 0);
    r.extraLivesShown = j.value("extra_lives_shown", 0);
    r.longestWithoutPaddleHit = j.value("longest_without_paddle_hit_s", 0.0f);
    if (auto it = j.find("obstacles"); it != j.end() && it->is_object())
        for (const auto& [name, o] : it->items()) {
            RoundRecorder::ObstacleRecord& out = r.obstacles[name];
            out.appearances = o.value("appearances", 0);
            out.pucksLost = o.value("pucks_lost", 0);
            out.holds = o.value("holds_s", std::vector<float>{});
        }
    return r;
}

} // namespace Plonkett::Core
