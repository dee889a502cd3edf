// The flash check on real frames: a scene rendered offscreen through the game's run, watched frame by
// frame. A camera whose whole view strobes fails the run with its breach in the report; the same scene
// strobing slowly passes.
#include "core/FlashCheckRun.h"
#include "engine/app/App.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

/// Turns its camera's background white and black, `m_Hertz` full cycles a second.
class Strobe : public Engine::Component {
public:
    float m_Hertz = 1.0f;
    void Update() override {
        // Cycles gone by, counted from the frame number rather than a wall clock, so a slow
        // machine strobes the same frames.
        const float phase =
            static_cast<float>(Engine::Time::frameCount()) * m_Hertz * Engine::HEADLESS_FRAME_TIME;
        // The cast drops the whole cycles, which works as a floor because the phase is never
        // negative: 2.3 leaves 0.3 and is white, 2.7 leaves 0.7 and is black.
        const bool lit = phase - static_cast<float>(static_cast<int>(phase)) < 0.5f;
        GetComponent<Engine::Camera>()->m_BackgroundColor =
            lit ? Engine::Color::white() : Engine::Color::black();
    }
};

struct StrobeCase {
    // Also the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    float hertz;
    bool passes;
};

void PrintTo(const StrobeCase& c, std::ostream* os) {
    *os << c.name;
}

class FlashCheckRun : public ::testing::TestWithParam<StrobeCase> {};

TEST_P(FlashCheckRun, AStrobingViewFailsTheRunAndSaysSo) {
    const StrobeCase c = GetParam();
    // The builder keeps its own copy of the rate, so it does not depend on this function's locals.
    Engine::SceneManager::RegisterScene("StrobeView", [hertz = c.hertz](Engine::Scene& s) {
        Engine::GameObject* g = Engine::GameObject::Create("Camera", s);
        g->AddComponent<Engine::Camera>();
        g->AddComponent<Strobe>()->m_Hertz = hertz;
    });
    Testing::TempDir data;
    Engine::AppOptions app;
    app.headless = true;
    app.scene = "StrobeView";
    // Must match the frame count expected of the report below.
    app.frames = 180;
    app.windowWidth = 160;
    app.windowHeight = 90;
    app.dataDir = data.path().string();
    Plonkett::Core::FlashCheckOptions flash;
    flash.report = data.file("flash.json");
    flash.name = c.name;
    Plonkett::Core::FlashCheckRun::Apply(flash, app);
    EXPECT_EQ(Engine::RunApp(app, Plonkett::Core::FlashCheckRun::Wrap(flash, {})), c.passes ? 0 : 1);
    // With exceptions off, a missing or malformed report parses to a discarded value, which the
    // next assertion stops on before any field is read.
    const nlohmann::json report = nlohmann::json::parse(std::ifstream(flash.report), nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["name"], c.name);
    EXPECT_EQ(report["frames"], 180) << "every frame of the run was seen";
    EXPECT_EQ(report["passed"], c.passes);
    EXPECT_EQ(report["breaches"], c.passes ? nlohmann::json::array() : nlohmann::json{"general flash"});
    // The margin keeps the rates apart: 5 Hz accepts 4.4 to 5.6, 2 Hz accepts 1.4 to 2.6.
    EXPECT_NEAR(report["general"]["flashes"].get<float>(), c.hertz, 0.6f) << "the whole view flashes";
}

// One rate must fail and one must pass, so a check that gave the same verdict to both would be
// caught.
INSTANTIATE_TEST_SUITE_P(Rates, FlashCheckRun,
                         ::testing::Values(StrobeCase{"FiveHertz", 5.0f, false},
                                           StrobeCase{"TwoHertz", 2.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
