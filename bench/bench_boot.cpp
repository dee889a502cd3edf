// Start-up: from a fresh runtime with the software renderer (offscreen) to the splash's first drawn
// frame and to the first frame in which the menu takes input, beside the authored splash length, with
// the resident memory at the menu; and the same two points from the start of the real executable (the
// splash also with a PNG of it written before the exit, as screenshot runs do), with its peak memory.
// Each figure is the median of the runs; every run starts from an empty data folder, removed after it.
#include "BootScene.h"
#include "SceneRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/Window.h"
#include "localization/Localization.h"
#include "ui/screens/ScreenAbstract.h"
#include "ui/screens/ScreenController.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double ResidentMB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool MenuTakesInput() {
    auto* controller = Plonkett::Screens::ScreenController::Instance();
    auto* screen = controller ? controller->CurrentScreen() : nullptr;
    return screen && screen->AcceptingInput();
}

/// An empty data folder for one start, removed again when it goes out of scope.
struct DataFolder {
    std::string path =
        (std::filesystem::temp_directory_path() / ("plonkett-bench-boot-" + std::to_string(getpid())))
            .string();
    DataFolder() { std::filesystem::remove_all(path); }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
};

/// The middle value of the runs (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

int sMenuFrames = 0;

void BM_Boot_ToSplashAndMenu(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Plonkett::Scenes::RegisterAll();
    std::vector<double> splashMs, menuMs, simulated, rss;
    for (auto _ : state) {
        const DataFolder data;
        Engine::Platform::SetDataDirectory(data.path);
        Halverd::Localization::Localization::ResetState();
        const auto start = Clock::now();
        {
            Engine::Runtime runtime(Engine::Runtime::Config{1.0f / 60.0f, 7u, true});
            if (!Engine::Window::Open({1280, 720, false, true})) {
                state.SkipWithError(("no offscreen window: " + Engine::Window::lastError()).c_str());
                return;
            }
            runtime.GetSystem<Engine::RenderSystem>();
            Engine::SceneManager::LoadScene("Boot");
            runtime.Step(); // the boot scene loads at the end of this frame
            runtime.Step(); // and draws its first frame here
            splashMs.push_back(Ms(start));
            int frames = 2;
            while (!MenuTakesInput() && frames < 600) {
                runtime.Step();
                ++frames;
            }
            menuMs.push_back(Ms(start));
            sMenuFrames = frames;
            simulated.push_back(frames / 60.0);
            rss.push_back(ResidentMB());
            runtime.scenes().UnloadEverything();
            Engine::Window::Close();
        }
        Engine::PlayerPrefs::Close();
    }
    state.counters["splash_first_frame_ms"] = Median(splashMs);
    state.counters["menu_interactive_ms"] = Median(menuMs);
    state.counters["menu_interactive_game_s"] = Median(simulated);
    state.counters["splash_authored_s"] = Plonkett::Scenes::SPLASH_SECONDS;
    state.counters["resident_MB_at_menu"] = Median(rss);
}
BENCHMARK(BM_Boot_ToSplashAndMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

struct ExecutableRun {
    double ms = -1;
    double peakResidentMB = 0;
};

/// The real executable from its start until it has drawn `frames` frames offscreen and exited, with its
/// peak resident memory; with `screenshot`, it also encodes the last frame as a PNG before it exits.
/// With `frames` 0 it only prints its version: the cost of starting the process and loading its libraries.
ExecutableRun RunExecutable(int frames, bool screenshot) {
    const DataFolder folder;
    const std::string& data = folder.path;
    const std::string shot = data + ".png";
    const std::string framesText = std::to_string(frames);
    std::vector<const char*> argv = {PLONKETT_EXE, "--data-dir", data.c_str(), "--frames",
                                     framesText.c_str()};
    if (frames == 0) argv = {PLONKETT_EXE, "--version"};
    if (screenshot) argv.insert(argv.end(), {"--screenshot", shot.c_str()});
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, PLONKETT_EXE, nullptr, nullptr, const_cast<char**>(argv.data()), environ) != 0)
        return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    ExecutableRun run;
    run.ms = Ms(start);
    run.peakResidentMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::filesystem::remove(shot);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) run.ms = -1;
    return run;
}

void BM_Boot_ProcessStart(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int menuFrames = sMenuFrames > 0 ? sMenuFrames : 150;
    std::vector<double> bare, splash, splashPng, menu, menuPeak;
    for (auto _ : state) {
        const ExecutableRun runs[4] = {RunExecutable(0, false), RunExecutable(2, false),
                                       RunExecutable(2, true), RunExecutable(menuFrames, false)};
        for (const ExecutableRun& r : runs)
            if (r.ms < 0) {
                state.SkipWithError("the executable did not run");
                return;
            }
        bare.push_back(runs[0].ms);
        splash.push_back(runs[1].ms);
        splashPng.push_back(runs[2].ms);
        menu.push_back(runs[3].ms);
        menuPeak.push_back(runs[3].peakResidentMB);
    }
    state.counters["process_version_and_exit_ms"] = Median(bare);
    state.counters["process_to_splash_and_exit_ms"] = Median(splash);
    state.counters["process_to_splash_png_and_exit_ms"] = Median(splashPng);
    state.counters["process_to_menu_and_exit_ms"] = Median(menu);
    state.counters["process_peak_resident_MB_to_menu"] = Median(menuPeak);
}
BENCHMARK(BM_Boot_ProcessStart)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
