// Synthesis of the shipped sound banks: every recipe of every bank rendered as at load. Reports the
// milliseconds one whole load costs and how many seconds of audio one CPU second makes.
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
    return j.is_object() && (j.contains("voices") || j.contains("sequence") || j.contains("pattern"));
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

void SynthesizeShippedBanks(benchmark::State& state) {
    const std::vector<json> recipes = ShippedRecipes();
    double audioSeconds = 0.0;
    for (auto _ : state)
        for (const json& r : recipes) {
            auto clip = Engine::Synthesizer::Render(r, "bench");
            audioSeconds += clip ? clip->length() : 0.0;
            benchmark::DoNotOptimize(clip);
        }
    state.counters["recipes"] = static_cast<double>(recipes.size());
    state.counters["audio_s/cpu_s"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(SynthesizeShippedBanks)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
