#include "engine/app/App.h"
#include "engine/app/DataFolderClaim.h"
#include "engine/app/FramePacer.h"
#include "engine/app/QuitSignals.h"
#include "engine/app/RestingView.h"
#include "engine/app/WebPage.h"
#include "engine/app/WindowMemory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Services.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/Window.h"
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

namespace {

void LoadStartScene(const AppOptions& o) {
    if (!o.scene.empty()) {
        SceneManager::LoadScene(o.scene);
    } else if (SceneManager::HasScene(BOOT_SCENE)) {
        SceneManager::LoadScene(BOOT_SCENE);
    }
}

// The icon made at build time: beside the binary in the build tree, under share/ when installed.
std::string FindIcon() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const std::filesystem::path exe = base;
    SDL_free(base);
    for (const std::filesystem::path& p :
         {exe / ICON_FILE, exe.parent_path().parent_path() / "share" / "plonkett" / ICON_FILE}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

// A minimised or hidden game draws nothing and does not run: like a phone app in the background, it
// waits for SDL's next event instead of spinning. True when it waited; the caller then looks again.
bool SleepWhileHidden(Runtime& runtime) {
    InputSystem& input = runtime.GetSystem<InputSystem>();
    if (!Window::isHidden()) return false;
    SDL_WaitEventTimeout(nullptr, 250);
    input.sdl().Poll(input);
    return Window::isHidden();
}

void PrintSummary(int frames, double wallSeconds) {
    std::printf("%s\n", fmt::format(R"({{"frames":{},"simulatedSeconds":{:.3f},"wallSeconds":{:.3f}}})",
                                    frames, Time::unscaledTime(), wallSeconds)
                            .c_str());
}

/// What stops the run before it starts: an unknown start scene, an input script with a mistake.
std::optional<int> CheckBeforeRun(const AppOptions& o, std::optional<InputScript>& script) {
    if (!o.scene.empty() && !SceneManager::HasScene(o.scene)) {
        std::fprintf(stderr, "plonkett: unknown scene '%s'\n", o.scene.c_str());
        return 2;
    }
    if (!o.inputScript.empty()) {
        InputScript::Result loaded = InputScript::Load(o.inputScript);
        if (!loaded.ok()) {
            std::fprintf(stderr, "plonkett: %s\n", loaded.error.c_str());
            return 2;
        }
        script = std::move(loaded.script);
    }
    return std::nullopt;
}

/// Steps the runtime until something ends the run; returns why.
/// Waits as the pacer says after a windowed frame: the display's rate when presenting does not wait for
/// it, a low rate while the game is paused, behind a resting view or not focused.
void PaceFrame(FramePacer& pacer, const InputSystem& input) {
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const bool idle = RestingView::FrameIsIdle(input);
    const double wait = pacer.WaitAfterFrame(now, idle);
    // An idle wait ends early when an event comes, so a key press is answered at once.
    if (wait > 0.0005 && idle)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000.0));
    else if (wait > 0.0005)
        SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

std::string RunFrames(Runtime& runtime, const AppOptions& o, const InputScriptPlayer* player, bool windowed,
                      bool vsync, int& frames) {
    // A headless run with a script and no limits would otherwise run on for ever after its last line.
    const bool scriptEndsRun = player && o.headless && o.frames == 0 && o.seconds <= 0.0;
    InputSystem& input = runtime.GetSystem<InputSystem>();
    FramePacer pacer(Window::refreshRate(), vsync);
    for (;;) {
        if (runtime.quitRequested()) return input.quitReason().empty() ? "quit" : input.quitReason();
        if (const int signal = QuitSignals::caught()) return QuitSignals::Name(signal);
        if (o.frames > 0 && frames >= o.frames) return "frames";
        if (o.seconds > 0.0 && Time::time() >= o.seconds) return "seconds";
        if (scriptEndsRun && player->finished()) return "script";
        if (windowed && SleepWhileHidden(runtime)) continue;
        runtime.Step();
        ++frames;
        if (windowed) PaceFrame(pacer, input);
    }
}

} // namespace

std::optional<int> CheckAssetsFound(const AppOptions& o, const char* marker) {
    if (!o.assetsDir.empty()) Resources::SetAssetsRoot(o.assetsDir);
    if (const std::string root = Resources::assetsRoot(); !root.empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(root) / marker, ec)) return std::nullopt;
        std::fprintf(
            stderr,
            "plonkett: %s holds no game assets (there is no %s); set --assets DIR or PLONKETT_ASSETS\n",
            root.c_str(), marker);
        return 2;
    }
    std::string places;
    for (const std::string& place : Resources::assetsSearchPath())
        places += (places.empty() ? "" : ", ") + place;
    std::fprintf(stderr, "plonkett: no assets found; looked in %s (set --assets DIR or PLONKETT_ASSETS)\n",
                 places.c_str());
    return 1;
}

int RunApp(const AppOptions& o, const RunHooks& hooks) {
#ifdef __EMSCRIPTEN__
    WebPage::UseConsole();
#endif
    const auto wallStart = std::chrono::steady_clock::now();
    std::optional<InputScript> script;
    if (auto exitCode = CheckBeforeRun(o, script)) return *exitCode;
    Runtime::Config config;
    config.seed = o.seedGiven ? o.seed : static_cast<uint32_t>(std::time(nullptr));
    // Headless shots render offscreen with the software renderer, like --screenshot.
    const bool offscreen =
        o.offscreen || !o.screenshot.empty() || (o.headless && script && script->takesShots());
    if (o.headless || offscreen) {
        config.fixedFrameTime = HEADLESS_FRAME_TIME;
        config.virtualRealtime = true;
    } else {
        config.fixedFrameTime = 0.0f;
        config.virtualRealtime = false;
    }
    if (!o.dataDir.empty()) Platform::SetDataDirectory(o.dataDir);
    // The executable catches the stop signals itself (QuitSignals); SDL keeps to its own events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Platform::DataFolderLock folderLock;
    if (auto exitCode = ClaimDataFolder(folderLock, stderr)) return *exitCode;
    if (!o.assetsDir.empty()) Resources::SetAssetsRoot(o.assetsDir);
    auto ownedRuntime = std::make_unique<Runtime>(config);
    Runtime& runtime = *ownedRuntime;
    // Headless runs have no audio device: the mixer renders offline in step with the frames.
    if (o.headless)
        runtime.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Config{AudioSystem::Backend::Offline}));
    // Without a window, the screen the game lays itself out for is the window it would have had.
    Screen::SetHeadlessResolution(o.windowWidth, o.windowHeight);

    const bool windowed = !o.headless && !offscreen;
    bool vsync = false;
    if (!o.headless || offscreen) {
        WindowSettings ws{o.windowWidth, o.windowHeight, o.fullscreen, offscreen};
        ws.appId = PLONKETT_APP_ID;
        vsync = ws.vsync && windowed;
        if (windowed && !o.windowGiven) WindowMemory::Restore(ws);
#ifdef __EMSCRIPTEN__
        // A page may enter full screen only inside the player's tap, never at start.
        if (windowed) {
            WebPage::InnerSize(ws.width, ws.height);
            ws.fullscreen = false;
        }
#endif
        if (!Window::Open(ws)) {
            std::fprintf(
                stderr,
                "plonkett: no display could be opened (%s). Run with --headless to play without a window.\n",
                Window::lastError().c_str());
            return 1;
        }
    }
    if (windowed) Window::SetIcon(FindIcon());
    // Draws and presents every frame: SDL with a window; headless, the null backend, where nothing
    // reads the frames unless a picture is taken.
    runtime.GetSystem<RenderSystem>().SetFramesUnread(o.headless && !offscreen);
    InputScriptPlayer* player = nullptr;
    if (script) {
        auto owned = std::make_unique<InputScriptPlayer>(std::move(*script));
        player = owned.get();
        runtime.AddSystem(std::move(owned));
    }
#ifdef __EMSCRIPTEN__
    // The page outlives this call: the browser runs the frames, and the stack here is left behind.
    if (windowed) WebPage::Run(std::move(ownedRuntime), hooks, [&o] { LoadStartScene(o); });
#endif
    RunStats stats;
    const EventToken loaded = SceneManager::sceneLoaded().Add(
        [&stats](Scene& scene, LoadSceneMode) { stats.scenes.push_back(scene.name()); });

    if (hooks.started) hooks.started();
    LoadStartScene(o);
    stats.exitReason = RunFrames(runtime, o, player, windowed, vsync, stats.frames);
    // A run that ends at its frame or time limit quits like a player would: the loss of focus comes
    // first, so whatever is saved then (progress, volumes) is kept.
    runtime.GetSystem<InputSystem>().Quit(stats.exitReason);
    // A fetch still running (a server that never answers) must not outlive the run: exit clean-up
    // would tear its TLS library down under it.
    Services::StopBackgroundWork();
    SceneManager::sceneLoaded().Remove(loaded);
    stats.simulatedSeconds = static_cast<double>(Time::time());
    stats.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    int exitCode = 0;
    if (hooks.finished) hooks.finished(stats);
    if (hooks.report && !hooks.report(stats)) exitCode = 1;
    if (offscreen && !o.screenshot.empty() && !Window::SaveScreenshot(o.screenshot)) {
        std::fprintf(stderr, "plonkett: could not write the screenshot %s\n", o.screenshot.c_str());
        exitCode = 1;
    }
    if (player && player->failedShots() > 0) exitCode = 1;
    if (windowed) WindowMemory::Remember();
    Window::Close();
    // Like a phone's settings store at quit: whatever was set and not yet saved is kept.
    PlayerPrefs::Close();
    if (o.summary) PrintSummary(stats.frames, stats.wallSeconds);
    std::fflush(stdout);
    return exitCode;
}

} // namespace Engine
