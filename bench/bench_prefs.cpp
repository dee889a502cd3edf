// Cost of committing stored settings: one changed value, and a batch of changes, per Save(). With
// argument 0 the time Save() takes on the caller's (main) thread, which hands the changes to the
// writer; with 1 also the wait until they are written, the commit's whole cost. Runs in a temporary
// folder (or PLONKETT_BENCH_DIR, to measure a particular disk).
#include "engine/platform/PlayerPrefs.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path BenchFolder() {
    if (const char* dir = std::getenv("PLONKETT_BENCH_DIR")) return dir;
    return std::filesystem::temp_directory_path() / "plonkett-bench-prefs";
}

class PrefsFile {
public:
    PrefsFile() {
        std::filesystem::create_directories(BenchFolder());
        mPath = (BenchFolder() / Engine::PlayerPrefs::FILE_NAME).string();
        std::filesystem::remove(mPath);
        Engine::PlayerPrefs::Open(mPath);
        // A store the size of a real profile: stats, high-score tables, settings.
        for (int i = 0; i < 100; ++i)
            Engine::PlayerPrefs::SetInt("stat_" + std::to_string(i), i);
        Engine::PlayerPrefs::SetString("stats_default", std::string(4000, 'A'));
        Engine::PlayerPrefs::Save();
    }
    ~PrefsFile() {
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(BenchFolder());
    }

private:
    std::string mPath;
};

void SaveAndMaybeWait(const benchmark::State& state) {
    Engine::PlayerPrefs::Save();
    if (state.range(0) == 1) Engine::PlayerPrefs::WaitForSaves();
}

void BM_SaveOneChange(benchmark::State& state) {
    PrefsFile file;
    int i = 0;
    for (auto _ : state) {
        Engine::PlayerPrefs::SetInt("currentscreenid", ++i & 1);
        SaveAndMaybeWait(state);
    }
    Engine::PlayerPrefs::WaitForSaves();
}
BENCHMARK(BM_SaveOneChange)->Arg(0)->Arg(1)->ArgName("written")->Unit(benchmark::kMicrosecond);

// The focus-loss save: the stats record, both volumes and the language.
void BM_SaveFocusLossBatch(benchmark::State& state) {
    PrefsFile file;
    int i = 0;
    for (auto _ : state) {
        ++i;
        Engine::PlayerPrefs::SetString("stats_default", std::string(4000, static_cast<char>('A' + i % 26)));
        Engine::PlayerPrefs::SetFloat("volume_music", 0.5f + static_cast<float>(i % 10) * 0.01f);
        Engine::PlayerPrefs::SetFloat("volume_sfx", 0.5f);
        Engine::PlayerPrefs::SetString("lang:culture", i % 2 ? "en" : "de");
        SaveAndMaybeWait(state);
    }
    Engine::PlayerPrefs::WaitForSaves();
}
BENCHMARK(BM_SaveFocusLossBatch)->Arg(0)->Arg(1)->ArgName("written")->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    PrefsFile file;
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::PlayerPrefs::GetInt("stat_42"));
}
BENCHMARK(BM_GetInt);

} // namespace

BENCHMARK_MAIN();
