// Frames at a round's end: a Pinball session (the slowest level) played by the novice bot, whose
// rounds end often, on a real store file in a temporary folder (or PLONKETT_BENCH_DIR). Reports the
// longest frame of all (after start-up, when the scene and the store load), the longest frame that asked for
// a save (game over, a spent life, a round's end) and how many of those went over the 60 Hz budget. With
// argument 1 each such frame also waits for its commit, as a save written on the main thread would: the cost
// the writer keeps off the frame.
#include "SceneRegistry.h"
#include "core/GameRun.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/StatIds.h"
#include "persistence/StatsData.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr double BUDGET_MS = 1000.0 / 60.0;
constexpr int SESSION_FRAMES = 60 * 60 * 30; // half an hour of play
constexpr int STARTUP_FRAMES = 120;          // the scene loads, left out of the longest frame

std::filesystem::path BenchFolder() {
    if (const char* dir = std::getenv("PLONKETT_BENCH_DIR")) return std::filesystem::path(dir) / "round-end";
    return std::filesystem::temp_directory_path() / "plonkett-bench-round-end";
}

/// What changes in a frame that asks for a progress save.
struct SaveMoments {
    uint64_t asked = 0;
    int pucksLost = 0;
    bool scoreSaved = false;
    int32_t lives = 0;
    static SaveMoments Now() {
        SaveMoments m;
        m.asked = Engine::PlayerPrefs::requestedSave();
        if (const Plonkett::Game::GameLogic* logic = Plonkett::Game::GameLogic::Instance()) {
            m.pucksLost = logic->Totals().pucksLost;
            m.scoreSaved = logic->GetGameState() && logic->GetGameState()->ScoreSaved;
            // Read once the round's services exist: the first read makes the profile.
            m.lives = Corvane::Persistence::StatsData::Get(Plonkett::Game::StatIds::NumOfLives);
        }
        return m;
    }
    bool operator==(const SaveMoments&) const = default;
};

void BM_RoundEndFrames(benchmark::State& state) {
    const bool commitInFrame = state.range(0) == 1;
    state.SetLabel(commitInFrame ? "commit in the frame" : "commit on the writer");
    Engine::Log::SetEchoLevel(Engine::LogLevel::Error);
    Plonkett::Scenes::RegisterAll();
    double longest = 0.0, longestSaving = 0.0, savingTotal = 0.0;
    long long savingFrames = 0, over = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(BenchFolder());
        std::filesystem::create_directories(BenchFolder());
        Engine::Platform::SetDataDirectory(BenchFolder().string());
        {
            Engine::Runtime runtime(Engine::Runtime::Config{1.0f / 60.0f, 7u, true});
            runtime.AddSystem(std::make_unique<Engine::AudioSystem>(
                Engine::AudioSystem::Config{Engine::AudioSystem::Backend::Offline}));
            Engine::Screen::SetHeadlessResolution(1280, 720);
            runtime.GetSystem<Engine::RenderSystem>().SetFramesUnread(true);
            Plonkett::Core::GameRunOptions game;
            game.level = "Pinball";
            game.bot = true;
            game.botSkill = "novice";
            Plonkett::Core::GameRun::Hooks(game).started();
            Engine::SceneManager::LoadScene("GameController");
            for (int frame = 0; frame < SESSION_FRAMES; ++frame) {
                const SaveMoments before = SaveMoments::Now();
                const auto start = std::chrono::steady_clock::now();
                runtime.Step();
                // Saves asked for while one is written join it (frames run far faster than real time
                // here), so the moments are found by what the game did as well.
                const bool saving = SaveMoments::Now() != before;
                if (saving && commitInFrame) Engine::PlayerPrefs::WaitForSaves();
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count();
                if (frame < STARTUP_FRAMES) continue;
                longest = std::max(longest, ms);
                if (!saving) continue;
                ++savingFrames;
                savingTotal += ms;
                longestSaving = std::max(longestSaving, ms);
                over += ms > BUDGET_MS;
            }
        }
        Engine::PlayerPrefs::Close();
    }
    std::filesystem::remove_all(BenchFolder());
    state.counters["saving_frames"] = static_cast<double>(savingFrames);
    state.counters["saving_frame_mean_ms"] =
        savingFrames ? savingTotal / static_cast<double>(savingFrames) : 0.0;
    state.counters["saving_frame_max_ms"] = longestSaving;
    state.counters["saving_frames_over_budget"] = static_cast<double>(over);
    state.counters["any_frame_max_ms"] = longest;
}

} // namespace

BENCHMARK(BM_RoundEndFrames)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
