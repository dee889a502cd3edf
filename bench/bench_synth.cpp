// Synthesis of the shipped sound banks. At load: every effect recipe rendered and every music recipe
// read through (music is rendered when first played). On first use: each music piece rendered alone,
// in wall-clock time on the calling thread, with one thread and with the default four.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synthesizer.h"
#include <benchmark/benchmark.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#ifndef PLONKETT_ASSETS_DIR
#define PLONKETT_ASSETS_DIR "assets"
#endif

namespace {

using nlohmann::json;

bool IsRecipe(const json& j) {
    return j.is_object() &&
           (j.contains("voices") || j.contains("sequence") || j.contains("pattern") || j.contains("song"));
}
bool IsMusic(const json& j) {
    return j.contains("pattern") || j.contains("song");
}

void Collect(const json& j, std::vector<json>& out) {
    if (IsRecipe(j)) {
        out.push_back(j);
        return;
    }
    if (j.is_object() || j.is_array())
        for (const json& child : j)
            Collect(child, out);
}

std::vector<json> ShippedRecipes() {
    std::vector<json> recipes;
    for (const char* bank : {"StandardEventBank", "ObstacleEventBank", "MusicEventBank"}) {
        std::ifstream in(std::string(PLONKETT_ASSETS_DIR) + "/audio/" + bank + ".json");
        Collect(json::parse(in, nullptr, false), recipes);
    }
    return recipes;
}

/// The clips of the music bank, in its order (Menu, then the levels).
std::vector<json> MusicRecipes() {
    std::vector<json> music;
    std::ifstream in(std::string(PLONKETT_ASSETS_DIR) + "/audio/MusicEventBank.json");
    Collect(json::parse(in, nullptr, false), music);
    return music;
}

void SynthesizeShippedBanksAtLoad(benchmark::State& state) {
    const std::vector<json> recipes = ShippedRecipes();
    for (auto _ : state)
        for (const json& r : recipes) {
            if (IsMusic(r)) {
                benchmark::DoNotOptimize(Engine::Synthesizer::Check(r, "bench"));
                continue;
            }
            auto clip = Engine::Synthesizer::Render(r, "bench");
            benchmark::DoNotOptimize(clip);
        }
    state.counters["recipes"] = static_cast<double>(recipes.size());
}
BENCHMARK(SynthesizeShippedBanksAtLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// What a music piece costs when its bank loads: the recipe read through into notes, nothing rendered.
void CheckMusicAtLoad(benchmark::State& state) {
    const std::vector<json> music = MusicRecipes();
    for (auto _ : state)
        for (const json& r : music)
            benchmark::DoNotOptimize(Engine::Synthesizer::Check(r, "bench"));
    state.counters["pieces"] = static_cast<double>(music.size());
}
BENCHMARK(CheckMusicAtLoad)->Unit(benchmark::kMillisecond);

// Args: the piece's index in the music bank, the most threads.
void RenderMusicPiece(benchmark::State& state) {
    const json recipe = MusicRecipes().at(static_cast<size_t>(state.range(0)));
    Engine::Synthesizer::SetMaxThreads(static_cast<int>(state.range(1)));
    double seconds = 0.0;
    for (auto _ : state) {
        auto clip = Engine::Synthesizer::Render(recipe, "bench");
        seconds = clip ? clip->length() : 0.0;
        benchmark::DoNotOptimize(clip);
    }
    Engine::Synthesizer::SetMaxThreads(4);
    state.counters["audio_s"] = seconds;
    state.counters["MB"] = seconds * recipe.value("sampleRate", 48000) * sizeof(float) / 1e6;
    state.counters["audio_s/wall_s"] =
        benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RenderMusicPiece)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 4}})
    ->ArgNames({"piece", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
