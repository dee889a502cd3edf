// The comfort choice of larger text on a real menu screen: switched on, the settings' texts are laid out
// larger at once, those with room by the full factor, and switched off they are back at their size.
#include "MenuFixture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "persistence/ComfortSettings.h"
#include <map>

namespace {

using Plonkett::Core::ComfortSettings;
using Plonkett::Screens::ScreenType;

class LargeText : public Testing::MenuTest {
protected:
    /// The size each shown label of the settings screen is set in, by label.
    std::map<const Engine::Label*, float> Sizes() {
        std::map<const Engine::Label*, float> sizes;
        for (Engine::Label* label : Find("SettingsScreen")->GetComponentsInChildren<Engine::Label>(false)) {
            if (!label->isActiveAndEnabled() || label->text().empty()) continue;
            const float scale = label->transform().lossyScale().y;
            sizes[label] = label->Layout(Engine::Label::RasterPixelsPerUnit(1.0f, scale)).fontSize;
        }
        return sizes;
    }
};

TEST_F(LargeText, SettingsTextsGrowAtOnceAndShrinkBack) {
    OpenMenu();
    Tap("LevelSelectScreen/TopRight/Settings");
    ASSERT_TRUE(WaitForScreen(ScreenType::Settings));
    const auto normal = Sizes();
    ASSERT_GT(normal.size(), 5u);
    ComfortSettings::SetLargeText(true);
    Step();
    const auto large = Sizes();
    int grown = 0;
    for (const auto& [label, size] : normal) {
        ASSERT_TRUE(large.count(label));
        EXPECT_GE(large.at(label), size * 0.9f) << label->text() << ": a text never gets much smaller";
        if (large.at(label) >= size * (ComfortSettings::LARGE_TEXT_SCALE - 0.01f)) ++grown;
    }
    EXPECT_GE(grown * 2, static_cast<int>(normal.size())) << "most texts have room to grow fully";
    ComfortSettings::SetLargeText(false);
    Step();
    EXPECT_EQ(Sizes(), normal);
}

} // namespace
