// A bot round of a level run in this process offscreen (the software renderer, as screenshots use),
// with the frame at hand: the caller's look runs after the last frame, while the scenes live, and may
// step the engine, change the scene and grab what the window shows.
#pragma once
#include "SceneRegistry.h"
#include "core/GameRun.h"
#include "engine/app/App.h"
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

/// Plays `frames` of a seeded bot round on `level` in a window of the size given, then calls `look`.
inline void RenderedRound(const std::string& level, int width, int height, int frames,
                          const std::function<void()>& look) {
    TempDir data;
    Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
    Plonkett::Scenes::RegisterAll();
    Engine::AppOptions app;
    app.scene = "GameController";
    app.frames = frames;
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
    hooks.finished = [&look](const Engine::RunStats&) { look(); };
    EXPECT_EQ(Engine::RunApp(app, hooks), 0);
    Engine::Services::Reset();
    Corvane::Persistence::StatsData::ForgetModels();
    Halverd::Localization::Localization::ResetState();
}

} // namespace Testing
