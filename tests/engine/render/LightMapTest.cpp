// The light map is drawn as one stretched quad, so its draw calls and triangles stay the same whatever
// the screen size; without darkness it covers only the cells the lights reach, and with neither it is
// not drawn at all.
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

struct Case {
    const char* what;
    float darkness;
    int lights;
    int drawCalls;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class LightMap : public Testing::EngineTest, public ::testing::WithParamInterface<Case> {};

} // namespace

TEST_P(LightMap, OneQuadAtEveryScreenSize) {
    const Case c = GetParam();
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->m_Darkness = c.darkness;
    for (int i = 0; i < c.lights; ++i) {
        GameObject* lamp = GameObject::Create("Lamp");
        lamp->transform().SetPosition({-6.0f + 4.0f * static_cast<float>(i), 1.0f});
        lamp->AddComponent<Light2D>()->m_Range = 2.5f;
    }
    RenderSystem& render = runtime.GetSystem<RenderSystem>();
    for (auto [w, h] : {std::pair{320, 180}, std::pair{2340, 1080}, std::pair{3840, 2160}}) {
        render.UseNullBackend(w, h);
        Step();
        EXPECT_EQ(render.lastFrameStats().drawCalls, c.drawCalls) << w << "x" << h;
        EXPECT_EQ(render.lastFrameStats().triangles, 2 * c.drawCalls) << w << "x" << h;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LightMap,
                         ::testing::Values(Case{"DarknessAndLights", 0.9f, 3, 1},
                                           Case{"DarknessAlone", 0.9f, 0, 1}, Case{"LightsAlone", 0.0f, 3, 1},
                                           Case{"Neither", 0.0f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.what); });
