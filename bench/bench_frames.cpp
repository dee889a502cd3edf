// Whole frames as a machine without a GPU driver draws them (an offscreen window, llvmpipe-less servers):
// the real menu's level select and settings screens, and every level played by the bot, through SDL's
// software renderer on its offscreen video driver, at 1280x720 and at a phone's 2340x1080. Reports the
// time per frame ("fps" beside it) and heap allocations per frame, C allocations inside SDL included,
// after a warm-up that takes the menu past its intro and the round past its count-down.
#include "SceneRegistry.h"
#include "core/GameRun.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/Window.h"
#include "game/GameLevelDefinition.h"
#include "support/MeasureFrames.h"
#include "ui/screens/ScreenController.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

constexpr int WARMUP_FRAMES = 420;
constexpr int MEASURED_FRAMES = 180;

/// A fresh profile for each run, removed after it.
struct Profile {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "plonkett-bench-frames";
    Profile() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        Engine::Platform::SetDataDirectory(path.string());
    }
    ~Profile() {
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(path);
    }
};

/// Runs `scene` in a software-rendered offscreen window of the benchmark's size; `ready` runs once the
/// warm-up is over, before the measured frames.
void DrawFrames(benchmark::State& state, const char* scene, const Plonkett::Core::GameRunOptions& game,
                const std::function<void()>& ready = {}) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const Profile profile;
    Engine::Log::SetEchoLevel(Engine::LogLevel::Error);
    Plonkett::Scenes::RegisterAll();
    {
        Engine::Runtime runtime(Engine::Runtime::Config{1.0f / 60.0f, 7u, true});
        runtime.AddSystem(std::make_unique<Engine::AudioSystem>(
            Engine::AudioSystem::Config{Engine::AudioSystem::Backend::Offline}));
        Engine::Screen::SetHeadlessResolution(width, height);
        Engine::WindowSettings window;
        window.width = width;
        window.height = height;
        window.offscreen = true;
        window.vsync = false;
        if (!Engine::Window::Open(window)) {
            state.SkipWithError(("no offscreen window: " + Engine::Window::lastError()).c_str());
            return;
        }
        Plonkett::Core::GameRun::Hooks(game).started();
        Engine::SceneManager::LoadScene(scene);
        Bench::MeasureFrames(state, runtime, WARMUP_FRAMES, ready);
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        Engine::Window::Close();
    }
}

void BM_MenuFrame_LevelSelect(benchmark::State& state) {
    DrawFrames(state, "MainMenu", {});
}

void BM_MenuFrame_Settings(benchmark::State& state) {
    // Shown at the end of the warm-up, so the measured frames see its transition settle too.
    DrawFrames(state, "MainMenu", {}, [] {
        if (auto* menu = Plonkett::Screens::ScreenController::Instance())
            menu->ShowScreen(Plonkett::Screens::ScreenType::Settings);
    });
}

/// The bot's round on a level of the catalogue (the first argument is its place there).
void BM_RoundFrame(benchmark::State& state) {
    const auto& order = Plonkett::Game::GameLevelDefinition::LevelOrder();
    Plonkett::Core::GameRunOptions game;
    game.level = Plonkett::Game::ToString(order.at(static_cast<size_t>(state.range(2))).Id);
    game.bot = true;
    state.SetLabel(game.level);
    DrawFrames(state, "GameController", game);
}

void Screens(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"})->Args({1280, 720})->Args({2340, 1080});
}

void Levels(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "level"});
    for (int level = 0; level < 5; ++level) {
        b->Args({1280, 720, level});
        b->Args({2340, 1080, level});
    }
}

} // namespace

BENCHMARK(BM_MenuFrame_LevelSelect)
    ->Apply(Screens)
    ->Iterations(MEASURED_FRAMES)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrame_Settings)
    ->Apply(Screens)
    ->Iterations(MEASURED_FRAMES)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
/// Levels in catalogue order: Original, Pinball, EightBit, MiniGolf, Dark.
BENCHMARK(BM_RoundFrame)
    ->Apply(Levels)
    ->Iterations(MEASURED_FRAMES)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
