// A bot round of a level run in this process offscreen (the software renderer, as screenshots use),
// with the frame at hand: the caller's look runs at the end of every frame, while the round plays, and
// may change the scene and grab what the window shows; the run ends when it says so.
#pragma once
#include "SceneRegistry.h"
#include "core/GameRun.h"
#include "engine/app/App.h"
#include "engine/core/Runtime.h"
#include "engine/core/System.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/render/RenderSystem.h"
#include "engine/video/Window.h"
#include "localization/Localization.h"
#include "persistence/StatsData.h"
#include "support/TempDir.h"
#include <SDL.h>
#include <array>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Testing {

/// One rendered picture, rows from the top.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::array<uint8_t, 3> At(int x, int y) const {
        const uint8_t* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

/// Draws the scenes as they stand now and reads the window back.
inline Frame Grab() {
    Engine::RenderSystem::Get()->Render();
    Frame f;
    f.width = Engine::Window::width();
    f.height = Engine::Window::height();
    f.rgba.resize(static_cast<size_t>(f.width) * static_cast<size_t>(f.height) * 4u);
    auto* renderer = static_cast<SDL_Renderer*>(Engine::Window::nativeRenderer());
    if (!renderer ||
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, f.rgba.data(), f.width * 4) != 0)
        ADD_FAILURE() << "the window could not be read";
    return f;
}

/// Calls the look at the end of each frame with the frame's number (from 1) until it returns false.
class FrameLook final : public Engine::System {
public:
    explicit FrameLook(std::function<bool(int)> look) : mLook(std::move(look)) {}
    int order() const override { return 1000; }
    void EndFrame() override {
        if (mDone || mLook(++mFrame)) return;
        mDone = true;
        Engine::Runtime::current()->RequestQuit();
    }

private:
    std::function<bool(int)> mLook;
    int mFrame = 0;
    bool mDone = false;
};

/// Plays a seeded bot round on `level` in a window of the size given while `look` returns true (at
/// most `maxFrames`).
inline void RenderedRound(const std::string& level, int width, int height, int maxFrames,
                          const std::function<bool(int)>& look) {
    TempDir data;
    Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
    Plonkett::Scenes::RegisterAll();
    Engine::AppOptions app;
    app.scene = "GameController";
    app.frames = maxFrames;
    app.seed = 3;
    app.seedGiven = true;
    app.dataDir = data.path().string();
    // A picture asked for makes the run offscreen with the software renderer.
    app.screenshot = data.file("last.png");
    app.windowWidth = width;
    app.windowHeight = height;
    app.windowGiven = true;
    Plonkett::Core::GameRunOptions game;
    game.level = level;
    game.bot = true;
    Engine::RunHooks hooks = Plonkett::Core::GameRun::Hooks(game);
    hooks.started = [&look, gameStarted = hooks.started] {
        if (gameStarted) gameStarted();
        Engine::Runtime::current()->AddSystem(std::make_unique<FrameLook>(look));
    };
    EXPECT_EQ(Engine::RunApp(app, hooks), 0);
    Engine::Services::Reset();
    Corvane::Persistence::StatsData::ForgetModels();
    Halverd::Localization::Localization::ResetState();
}

} // namespace Testing
