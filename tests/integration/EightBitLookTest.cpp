// The eight-bit level as a player sees it, through the real game offscreen: the field is drawn in
// blocks of whole output pixels in the level's palette at 16:9 and at 19.5:9, while the score stays
// sharp text.
#include "SceneRegistry.h"
#include "core/GameRun.h"
#include "engine/app/App.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/GameLogic.h"
#include "levels/EightBitPalette.h"
#include "localization/Localization.h"
#include "persistence/StatsData.h"
#include "support/TempDir.h"
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <stb/stb_image.h>

using namespace Plonkett;

namespace {

// Plays one bot round through the real app at a fixed window size, loads the screenshot of its
// last frame and judges it block by block. PlayEightBit gathers the evidence in a Looks: the
// pixels come from the saved image after the run, while the label boxes and the camera's row count
// are taken in the finished hook, while the scenes still live. The test then sorts the blocks by
// whether they touch a label box: outside text a block must be one palette colour, inside text
// many must be mixed.
struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Pixels lie row by row, four bytes each, and alpha is dropped: in a 1280 wide frame (2, 1)
    // starts at byte (1280 + 2) * 4 = 5128. x and y must lie inside the image.
    std::array<uint8_t, 3> At(int x, int y) const {
        const uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2]};
    }
};

/// A pixel rectangle, origin top-left.
struct Box {
    int x0, y0, x1, y1;
    // Both spans exclude their far end, so neighbours sharing an edge do not touch: a block of 4
    // at x = 8 ends at 12 and misses a box with x0 = 12.
    bool Touches(int x, int y, int size) const { return x < x1 && x + size > x0 && y < y1 && y + size > y0; }
};

struct Looks {
    Shot shot;
    std::vector<Box> text; ///< where labels are drawn
    int pixelRows = 0;
};

/// A bot round on the level, offscreen at the size given, and its last frame.
Looks PlayEightBit(int width, int height) {
    Testing::TempDir data;
    const std::string png = data.file("last.png");
    Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
    Scenes::RegisterAll();
    Engine::AppOptions app;
    app.scene = "GameController";
    app.frames = 420;
    app.seed = 3;
    app.seedGiven = true;
    app.dataDir = data.path().string();
    app.screenshot = png;
    app.windowWidth = width;
    app.windowHeight = height;
    app.windowGiven = true;
    Core::GameRunOptions game;
    game.level = "EightBit";
    game.bot = true;
    Engine::RunHooks hooks = Core::GameRun::Hooks(game);
    Looks looks;
    hooks.finished = [&looks, height](const Engine::RunStats&) {
        Game::GameLogic* logic = Game::GameLogic::Instance();
        Engine::Camera* camera = logic ? logic->GameCamera() : nullptr;
        // Without a camera looks stays empty, and the test then stops at its check for text.
        if (!camera) return;
        looks.pixelRows = camera->m_PixelRows;
        std::vector<Engine::Label*> labels;
        for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i)
            for (Engine::GameObject* root : Engine::SceneManager::GetSceneAt(i)->GetRootGameObjects())
                for (Engine::Label* label : root->GetComponentsInChildren<Engine::Label>())
                    labels.push_back(label);
        for (Engine::Label* label : labels) {
            Engine::Rect b;
            if (!label->isActiveAndEnabled() || !label->GetWorldBounds(b)) continue;
            const Engine::Vector3 lo = camera->WorldToScreenPoint({b.x, b.y, 0});
            const Engine::Vector3 hi = camera->WorldToScreenPoint({b.xMax(), b.yMax(), 0});
            // Screen y counts up from the bottom but image rows count down from the top, so hi.y
            // gives the top row: at height 720, 650 becomes row 70. The + 1 makes the right and
            // bottom ends exclusive.
            looks.text.push_back({static_cast<int>(lo.x), height - static_cast<int>(hi.y),
                                  static_cast<int>(hi.x) + 1, height - static_cast<int>(lo.y) + 1});
        }
    };
    EXPECT_EQ(Engine::RunApp(app, hooks), 0);
    Engine::Services::Reset();
    Corvane::Persistence::StatsData::ForgetModels();
    Halverd::Localization::Localization::ResetState();
    int n = 0;
    // The 4 asks for RGBA whatever the file holds, which the offsets in At rely on. If the file is
    // missing the size stays 0, and the test's size assertions stop it before a pixel is read.
    unsigned char* pixels = stbi_load(png.c_str(), &looks.shot.width, &looks.shot.height, &n, 4);
    if (pixels)
        looks.shot.rgba.assign(pixels,
                               pixels + static_cast<size_t>(looks.shot.width * looks.shot.height * 4));
    stbi_image_free(pixels);
    return looks;
}

// scale is the edge of one block in output pixels; 720 / 4 and 1080 / 6 both give 180 rows of
// blocks.
struct SizeCase {
    int width, height, scale;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class EightBitLook : public ::testing::TestWithParam<SizeCase> {};

TEST_P(EightBitLook, TheFieldIsWholePixelBlocksInThePaletteAndTheScoreIsSharp) {
    const SizeCase c = GetParam();
    const Looks looks = PlayEightBit(c.width, c.height);
    ASSERT_EQ(looks.shot.width, c.width);
    ASSERT_EQ(looks.shot.height, c.height);
    EXPECT_EQ(looks.pixelRows, Scenes::EightBit::PIXEL_ROWS);
    ASSERT_FALSE(looks.text.empty()) << "the score is on the field";
    std::set<std::array<uint8_t, 3>> palette;
    for (Engine::Color p : Scenes::EightBit::Palette())
        palette.insert({Engine::ColorByte(p.r), Engine::ColorByte(p.g), Engine::ColorByte(p.b)});

    int mixedOutsideText = 0, mixedInText = 0, foreign = 0, blocks = 0;
    const Shot& s = looks.shot;
    for (int by = 0; by + c.scale <= s.height; by += c.scale)
        for (int bx = 0; bx + c.scale <= s.width; bx += c.scale) {
            const bool text = std::any_of(looks.text.begin(), looks.text.end(),
                                          [&](const Box& b) { return b.Touches(bx, by, c.scale); });
            bool same = true;
            for (int y = by; y < by + c.scale; ++y)
                for (int x = bx; x < bx + c.scale; ++x)
                    same = same && s.At(x, y) == s.At(bx, by);
            if (text) {
                mixedInText += same ? 0 : 1;
                continue;
            }
            ++blocks;
            mixedOutsideText += same ? 0 : 1;
            // Looking up the corner pixel is enough, since mixedOutsideText already catches a
            // block whose other pixels differ from it.
            foreign += palette.count(s.At(bx, by)) ? 0 : 1;
        }
    EXPECT_EQ(mixedOutsideText, 0) << "of " << blocks << " blocks of " << c.scale << " pixels";
    EXPECT_EQ(foreign, 0) << "blocks in a colour the level's palette does not have";
    // Text drawn in the same blocks as the field would leave these blocks uniform and the count
    // near 0.
    EXPECT_GT(mixedInText, 10) << "the score's glyphs have edges finer than a block";
}

INSTANTIATE_TEST_SUITE_P(Windows, EightBitLook,
                         ::testing::Values(SizeCase{1280, 720, 4}, SizeCase{2340, 1080, 6}),
                         [](const auto& info) { return "W" + std::to_string(info.param.width); });

} // namespace
