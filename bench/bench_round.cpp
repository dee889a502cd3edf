// A headless round played by the autoplay bot, drawn by nobody as in a headless run: CPU time per 60 Hz
// frame (the inverse of how much faster than real time a round runs) and heap allocations per frame, on
// each level (the argument is the level's place in the catalogue), on the Original level without the
// pooled effects (a burst on every hit, the explosion on a loss), and a multi-ball round of five pucks.
#include "ObstacleGalleryScene.h"
#include "SceneRegistry.h"
#include "core/GameRun.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/GameLevelDefinition.h"
#include "game/GameLogic.h"
#include "game/effects/PooledFX.h"
#include "support/MeasureFrames.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

/// Keeps a multi-ball going: whenever the round moves with fewer than five pucks, one more comes in.
class MultiBallKeeper : public Engine::Component {
protected:
    void Update() override {
        Plonkett::Game::GameLogic* logic = Plonkett::Game::GameLogic::Instance();
        if (logic && logic->IsMoving() && logic->ActivePucks().size() < 5) logic->AddPuck({0, 0, 0});
    }
};

/// One profile for every run of the program, empty at its start and removed at its end. The measured
/// runs come after shorter ones, so they play on a profile that has seen its first unlocks, stats and
/// high scores, as a player's does after the first sessions.
const std::filesystem::path& ProfileFolder() {
    struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() / "plonkett-bench-round";
        Folder() {
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~Folder() { std::filesystem::remove_all(path); }
    };
    static const Folder folder;
    return folder.path;
}

/// Ten minutes of the bot's play first, and on until two rounds have ended (at most ten minutes more): by
/// then every obstacle has entered and left at least once and the game-over panels have been through, so
/// pools, animator bindings and lists have reached the sizes a long session keeps.
void WarmUp(Engine::Runtime& runtime) {
    constexpr int kFrames = 36000;
    int resets = 0;
    Plonkett::Game::GameLogic* counted = nullptr;
    for (int frame = 0; frame < 2 * kFrames && (frame < kFrames || resets < 3); ++frame) {
        runtime.Step();
        Plonkett::Game::GameLogic* logic = Plonkett::Game::GameLogic::Instance();
        if (logic && logic != counted) {
            logic->OnReset.Add([&resets] { ++resets; });
            counted = logic;
        }
    }
}

/// Ten minutes of the bot's play in `scene` first: by then every obstacle has entered and left at least
/// once, so pools, animator bindings and lists have reached the sizes a long session keeps.
void MeasureRound(benchmark::State& state, const char* scene, const std::string& level, bool multiBall,
                  bool effects = true) {
    Engine::Platform::SetDataDirectory(ProfileFolder().string());
    Engine::Log::SetEchoLevel(Engine::LogLevel::Error);
    Plonkett::Scenes::RegisterAll();
    {
        Engine::Runtime runtime(Engine::Runtime::Config{1.0f / 60.0f, 7u, true});
        // As in a headless run of the game: no audio device, the mixer keeps time offline.
        runtime.AddSystem(std::make_unique<Engine::AudioSystem>(
            Engine::AudioSystem::Config{Engine::AudioSystem::Backend::Offline}));
        Engine::Screen::SetHeadlessResolution(1280, 720);
        runtime.GetSystem<Engine::RenderSystem>().SetFramesUnread(true);
        Plonkett::Core::GameRunOptions game;
        game.level = level;
        game.bot = true;
        Plonkett::Core::GameRun::Hooks(game).started();
        if (multiBall) {
            Engine::GameObject* keeper = Engine::GameObject::Create("MultiBallKeeper");
            Engine::GameObject::DontDestroyOnLoad(keeper);
            keeper->AddComponent<MultiBallKeeper>();
        }
        Engine::SceneManager::LoadScene(scene);
        using Plonkett::Game::Effects::PooledFX;
        if (!effects) {
            // Without the pool, hits and losses show no bursts and no explosions.
            for (int i = 0; i < 10 && !PooledFX::Instance(); ++i)
                runtime.Step();
            if (PooledFX* fx = PooledFX::Instance()) Engine::Object::Destroy(fx);
        }
        auto impactCopies = [] {
            PooledFX* fx = PooledFX::Instance();
            return fx ? fx->PoolSize(fx->m_PuckImpactEffectTemplate) : 0;
        };
        WarmUp(runtime);
        int warmedCopies = 0;
        Bench::MeasureFrames(state, runtime, 0, [&] { warmedCopies = impactCopies(); });
        // Copies made after the warm-up are pool growth to a new high of simultaneous effects.
        state.counters["impact_copies"] = impactCopies();
        state.counters["copies_after_warmup"] = impactCopies() - warmedCopies;
        state.counters["x_realtime"] =
            benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    }
    Engine::PlayerPrefs::Close();
}

void BM_BotRoundFrame(benchmark::State& state) {
    const auto& order = Plonkett::Game::GameLevelDefinition::LevelOrder();
    const std::string level = Plonkett::Game::ToString(order.at(static_cast<size_t>(state.range(0))).Id);
    state.SetLabel(level);
    MeasureRound(state, "GameController", level, false);
}

void BM_BotRoundFrameWithoutPooledFX(benchmark::State& state) {
    MeasureRound(state, "GameController", "Original", false, false);
}

/// The pinball table in the gallery with five pucks in play throughout (its own multi-balls on top).
void BM_MultiBallRoundFrame(benchmark::State& state) {
    Plonkett::Scenes::ChooseGalleryObstacle("Pinball");
    MeasureRound(state, "ObstacleGallery", "Original", true);
}

} // namespace

/// One run per level of the catalogue: Original, Pinball, EightBit, MiniGolf, Dark.
BENCHMARK(BM_BotRoundFrame)->DenseRange(0, 4)->ArgName("level");
BENCHMARK(BM_BotRoundFrameWithoutPooledFX);
BENCHMARK(BM_MultiBallRoundFrame);
BENCHMARK_MAIN();
