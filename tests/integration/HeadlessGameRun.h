// Runs the whole game in this process as `plonkett --headless` would, with a fresh stored-settings
// store and a remote configuration that never answers, and hands the last frame to the caller.
#pragma once
#include "SceneRegistry.h"
#include "core/GameRun.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "localization/Localization.h"
#include "persistence/StatsData.h"
#include "support/TempDir.h"
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace Testing {

/// `app.headless` is set here; `finished` runs after the last frame while the scenes still live, and
/// `started` (when given) after the game's own start hook.
inline void RunHeadlessGame(Engine::AppOptions app, const Plonkett::Core::GameRunOptions& game,
                            const std::function<void(const Engine::RunStats&)>& finished,
                            const std::function<void()>& started = {}) {
    TempPrefs prefs;
    Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
    Plonkett::Scenes::RegisterAll();
    app.headless = true;
    Engine::RunHooks hooks = Plonkett::Core::GameRun::Hooks(game);
    hooks.finished = finished;
    if (started)
        hooks.started = [own = hooks.started, started] {
            if (own) own();
            started();
        };
    EXPECT_EQ(Engine::RunApp(app, hooks), 0);
    Engine::Services::Reset();
    Corvane::Persistence::StatsData::ForgetModels();
    Halverd::Localization::Localization::ResetState();
}

/// The bot plays a seeded round of `seconds` on `level` from the round's own scene; `finished` as above.
inline void RunBotRound(const std::string& level, double seconds, uint32_t seed,
                        const std::function<void(const Engine::RunStats&)>& finished) {
    Engine::AppOptions app;
    app.seconds = seconds;
    app.seed = seed;
    app.seedGiven = true;
    app.scene = "GameController";
    Plonkett::Core::GameRunOptions game;
    game.level = level;
    game.bot = true;
    RunHeadlessGame(app, game, finished);
}

} // namespace Testing
