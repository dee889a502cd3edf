// The menu's screens change by a fade and a slight zoom; with reduced motion they only fade.
#include "MenuFixture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "persistence/ComfortSettings.h"
#include <algorithm>
#include <cmath>

namespace {

using Plonkett::Core::ComfortSettings;
using Plonkett::Screens::ScreenType;

class StillTransitions : public Testing::MenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StillTransitions, ReducedMotionKeepsTheScreensStillWhileTheyFade) {
    const bool reduced = GetParam();
    ComfortSettings::SetReduceMotion(reduced);
    OpenMenu();
    Tap("LevelSelectScreen/TopRight/Settings");
    Engine::GameObject* settings = Find("SettingsScreen");
    float farthest = 0.0f, lowest = 1.0f;
    // Out of level select and into the settings: two transitions of a quarter second each.
    for (int i = 0; i < 40; ++i) {
        Step();
        for (Engine::GameObject* g : {settings, Find("LevelSelectScreen")}) {
            if (!g->activeInHierarchy()) continue;
            farthest = std::max(farthest, std::abs(g->transform().localScale().x - 1.0f));
            lowest = std::min(lowest, g->GetComponent<Engine::CanvasGroup>()->alpha());
        }
    }
    ASSERT_TRUE(WaitForScreen(ScreenType::Settings)) << "the change completes either way";
    EXPECT_LT(lowest, 0.5f) << "the screens fade";
    if (reduced)
        EXPECT_FLOAT_EQ(farthest, 0.0f);
    else
        EXPECT_GT(farthest, 0.01f) << "and zoom a little";
}

INSTANTIATE_TEST_SUITE_P(Motion, StillTransitions, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Reduced" : "Full"); });

} // namespace
