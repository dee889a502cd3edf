// A headless round on the Original level played by the autoplay bot: CPU time per 60 Hz frame (the
// inverse of how much faster than real time a round runs) and heap allocations per frame, with the
// pooled effects (a burst on every hit, the explosion on a loss) and without them.
#include "SceneRegistry.h"
#include "core/GameRun.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/effects/PooledFX.h"
#include "support/MeasureFrames.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

void BotRound(benchmark::State& state, bool effects) {
    const auto dir = std::filesystem::temp_directory_path() / "plonkett-bench-round";
    std::filesystem::create_directories(dir);
    Engine::Platform::SetDataDirectory(dir.string());
    Engine::Log::SetEchoLevel(Engine::LogLevel::Error);
    Plonkett::Scenes::RegisterAll();
    {
        Engine::Runtime runtime(Engine::Runtime::Config{1.0f / 60.0f, 7u, true});
        // As in a headless run of the game: no audio device, the mixer keeps time offline.
        runtime.AddSystem(std::make_unique<Engine::AudioSystem>(
            Engine::AudioSystem::Config{Engine::AudioSystem::Backend::Offline}));
        Engine::Screen::SetHeadlessResolution(1280, 720);
        Plonkett::Core::GameRunOptions game;
        game.level = "Original";
        game.bot = true;
        Plonkett::Core::GameRun::Hooks(game).started();
        Engine::SceneManager::LoadScene("GameController");
        if (!effects) {
            // Without the pool, hits and losses show no bursts and no explosions.
            for (int i = 0; i < 10 && !Plonkett::Game::Effects::PooledFX::Instance(); ++i)
                runtime.Step();
            if (auto* fx = Plonkett::Game::Effects::PooledFX::Instance()) Engine::Object::Destroy(fx);
        }
        // Ten minutes of play first: by then every obstacle has entered and left at least once, so pools,
        // animator bindings and lists have reached the sizes a long session keeps.
        using Plonkett::Game::Effects::PooledFX;
        auto impactCopies = [] {
            PooledFX* fx = PooledFX::Instance();
            return fx ? fx->PoolSize(fx->m_PuckImpactEffectTemplate) : 0;
        };
        int warmedCopies = 0;
        Bench::MeasureFrames(state, runtime, 36000, [&] { warmedCopies = impactCopies(); });
        // Copies made after the warm-up are pool growth to a new high of simultaneous effects.
        state.counters["impact_copies"] = impactCopies();
        state.counters["copies_after_warmup"] = impactCopies() - warmedCopies;
        state.counters["x_realtime"] =
            benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    }
    Engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

void BM_BotRoundFrame(benchmark::State& state) {
    BotRound(state, true);
}

void BM_BotRoundFrameWithoutPooledFX(benchmark::State& state) {
    BotRound(state, false);
}

} // namespace

BENCHMARK(BM_BotRoundFrame);
BENCHMARK(BM_BotRoundFrameWithoutPooledFX);
BENCHMARK_MAIN();
