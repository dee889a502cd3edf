#include "engine/app/App.h"
#include "engine/app/DataFolderClaim.h"
#include "engine/app/Runtime.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fmt/format.h>
#include <memory>

namespace Engine {

namespace {

void LoadStartScene(const AppOptions& o) {
    if (!o.scene.empty()) {
        SceneManager::LoadScene(o.scene);
    } else if (SceneManager::HasScene(BOOT_SCENE)) {
        SceneManager::LoadScene(BOOT_SCENE);
    }
}

void PrintSummary(int frames, double wallSeconds) {
    std::printf("%s\n", fmt::format(R"({{"frames":{},"simulatedSeconds":{:.3f},"wallSeconds":{:.3f}}})",
                                    frames, Time::unscaledTime(), wallSeconds)
                            .c_str());
}

} // namespace

int RunApp(const AppOptions& o, const RunHooks& hooks) {
    const auto wallStart = std::chrono::steady_clock::now();
    Runtime::Config config;
    config.seed = o.seedGiven ? o.seed : static_cast<uint32_t>(std::time(nullptr));
    const bool offscreen = !o.screenshot.empty();
    if (o.headless || offscreen) {
        config.fixedFrameTime = HEADLESS_FRAME_TIME;
        config.virtualRealtime = true;
    } else {
        config.fixedFrameTime = 0.0f;
        config.virtualRealtime = false;
    }
    if (!o.dataDir.empty()) Platform::SetDataDirectory(o.dataDir);
    Platform::DataFolderLock folderLock;
    if (auto exitCode = ClaimDataFolder(folderLock, stderr)) return *exitCode;
    if (!o.assetsDir.empty()) Resources::SetAssetsRoot(o.assetsDir);
    Runtime runtime(config);
    // Headless runs have no audio device: the mixer renders offline in step with the frames.
    if (o.headless)
        runtime.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Config{AudioSystem::Backend::Offline}));
    // Without a window, the screen the game lays itself out for is the window it would have had.
    Screen::SetHeadlessResolution(o.windowWidth, o.windowHeight);

    if (!o.headless || offscreen) {
        WindowSettings ws{o.windowWidth, o.windowHeight, o.fullscreen, offscreen};
        if (!Window::Open(ws)) {
            std::fprintf(
                stderr,
                "plonkett: no display could be opened (%s). Run with --headless to play without a window.\n",
                Window::lastError().c_str());
            return 1;
        }
    }
    // Draws and presents every frame: SDL with a window, the null backend headless.
    runtime.GetSystem<RenderSystem>();

    if (hooks.started) hooks.started();
    LoadStartScene(o);
    int frames = 0;
    while (!runtime.quitRequested() && (o.frames == 0 || frames < o.frames) &&
           (o.seconds <= 0.0 || Time::time() < o.seconds)) {
        runtime.Step();
        ++frames;
    }
    // A run that ends at its frame or time limit quits like a player would: the loss of focus comes
    // first, so whatever is saved then (progress, volumes) is kept.
    runtime.GetSystem<InputSystem>().Quit();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (hooks.finished) hooks.finished({frames, static_cast<double>(Time::time()), wallSeconds});
    if (offscreen && !Window::SaveScreenshot(o.screenshot)) {
        std::fprintf(stderr, "plonkett: could not write the screenshot %s\n", o.screenshot.c_str());
        return 1;
    }
    Window::Close();
    // Like a phone's settings store at quit: whatever was set and not yet saved is kept.
    PlayerPrefs::Close();
    if (o.summary) PrintSummary(frames, wallSeconds);
    return 0;
}

} // namespace Engine
