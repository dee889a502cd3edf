// Cost of the stats store's hot paths: a stat write that an achievement watches (every obstacle passed
// and every second of the lives clock), encoding a full profile to its stored text (each loss of
// focus), and reading it back (each launch).
#include "persistence/AppLogic.h"
#include "persistence/StatsData.h"
#include <benchmark/benchmark.h>
#include <string>

using Corvane::Persistence::StatsData;

namespace {

/// A profile the size of a well-played one: every level's stats and a full table per level.
void FillProfile(StatsData::StatsModel& model) {
    for (const char* level : {"Original", "Pinball", "EightBit", "MiniGolf", "Dark"}) {
        for (const char* stat : {"hs", "obsd", "10obs", "10obsx"})
            model.Set(std::string("lvl_") + level + "_" + stat, 1234);
        model.Set(std::string("lus_") + level, 1);
        for (int s = 0; s < 5; ++s)
            model.AddScore(level, 1000 * (5 - s));
    }
    model.Set("nol", 5);
    model.Set("ld", 1'800'000'000);
    model.Set("nelo", 30);
    model.Set("gcc", 77);
}

void BM_SetWatchedStat(benchmark::State& state) {
    static bool registered = false;
    if (!registered) StatsData::RegisterAchievement({"bench_watch", {{"bench_obsd", 1'000'000'000}}});
    registered = true;
    StatsData::StatsModel model("bench");
    FillProfile(model);
    int32_t v = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.Set("bench_obsd", ++v));
}
BENCHMARK(BM_SetWatchedStat);

void BM_LivesCatchUp(benchmark::State& state) {
    StatsData::StatsModel model("bench");
    FillProfile(model);
    int64_t now = 1'800'000'000;
    for (auto _ : state) {
        model.Set("nol", 2);
        Plonkett::AppLogic::CatchUpLives(model, ++now, {5, 600});
    }
}
BENCHMARK(BM_LivesCatchUp);

void BM_EncodeStoredText(benchmark::State& state) {
    StatsData::StatsModel model("default");
    FillProfile(model);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = model.ToStoredText();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["storedBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeStoredText)->Unit(benchmark::kMicrosecond);

void BM_DecodeStoredText(benchmark::State& state) {
    StatsData::StatsModel model("default");
    FillProfile(model);
    const std::string text = model.ToStoredText();
    for (auto _ : state)
        benchmark::DoNotOptimize(StatsData::StatsModel::FromStoredText(text, "default"));
}
BENCHMARK(BM_DecodeStoredText)->Unit(benchmark::kMicrosecond);

/// A profile with state.range(0) stats: encoding and reading must grow linearly with the key count.
void ManyKeys(StatsData::StatsModel& model, int64_t keys) {
    for (int64_t i = 0; i < keys; ++i)
        model.Set("stat_" + std::to_string(i), static_cast<int32_t>(i));
}

void BM_EncodeManyKeys(benchmark::State& state) {
    StatsData::StatsModel model("default");
    ManyKeys(model, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(model.ToStoredText());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EncodeManyKeys)->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_DecodeManyKeys(benchmark::State& state) {
    StatsData::StatsModel model("default");
    ManyKeys(model, state.range(0));
    const std::string text = model.ToStoredText();
    for (auto _ : state)
        benchmark::DoNotOptimize(StatsData::StatsModel::FromStoredText(text, "default"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DecodeManyKeys)
    ->Arg(10'000)
    ->Arg(40'000)
    ->Arg(160'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
