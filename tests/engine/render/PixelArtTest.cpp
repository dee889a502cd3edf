// A camera drawn as pixel art: the picture comes in blocks of whole output pixels that fill the
// viewport at any aspect, holds only palette colours, and its text stays sharp.
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/Light2D.h"
#include "engine/render/PaletteQuantizer.h"
#include "engine/render/PixelTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/video/Window.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include <array>
#include <filesystem>
#include <set>
#include <stb/stb_image.h>

using namespace Engine;

namespace {

struct LayoutCase {
    PixelRect viewport;
    int rows;
    PixelTarget::Layout want;
};

TEST(PixelTargetLayout, WholeScalesFillTheViewportCentred) {
    const LayoutCase cases[] = {
        {{0, 0, 1280, 720}, 180, {4, 320, 180, {0, 0, 1280, 720}}},
        {{0, 0, 2340, 1080}, 180, {6, 390, 180, {0, 0, 2340, 1080}}},
        // 700 rows hold three 234-row pixels; the 2 pixels left over are split between both edges.
        {{0, 0, 1000, 700}, 180, {3, 334, 234, {-1, -1, 1002, 702}}},
        // A viewport shorter than the rows asked for is drawn pixel for pixel.
        {{10, 20, 300, 100}, 180, {1, 300, 100, {10, 20, 300, 100}}},
        // Half the output: the picture stays inside that half.
        {{640, 0, 640, 720}, 180, {4, 160, 180, {640, 0, 640, 720}}},
    };
    for (const LayoutCase& c : cases) {
        const PixelTarget::Layout got = PixelTarget::LayoutFor(c.viewport, c.rows);
        const std::string what = std::to_string(c.viewport.w) + "x" + std::to_string(c.viewport.h);
        EXPECT_EQ(got.scale, c.want.scale) << what;
        EXPECT_EQ(got.width, c.want.width) << what;
        EXPECT_EQ(got.height, c.want.height) << what;
        EXPECT_EQ(got.dest.x, c.want.dest.x) << what;
        EXPECT_EQ(got.dest.y, c.want.dest.y) << what;
        EXPECT_EQ(got.dest.w, c.want.dest.w) << what;
        EXPECT_EQ(got.dest.h, c.want.dest.h) << what;
    }
}

TEST(PaletteQuantizer, EveryColourBecomesItsNearestPaletteColourAndAlphaStays) {
    PaletteQuantizer q;
    q.SetPalette({Color::FromRGB(0x111122), Color::FromRGB(0xFFCD75), Color::FromRGB(0x41A6F6)});
    uint8_t px[] = {0x11, 0x11, 0x22, 255, 0xF0, 0xC0, 0x70, 10, 0x20, 0x20, 0x30, 99, 0x50, 0xA0, 0xFF, 200};
    q.Apply(px, 4);
    const uint8_t want[] = {0x11, 0x11, 0x22, 255, 0xFF, 0xCD, 0x75, 10,
                            0x11, 0x11, 0x22, 99,  0x41, 0xA6, 0xF6, 200};
    for (size_t i = 0; i < sizeof(px); ++i)
        EXPECT_EQ(px[i], want[i]) << "byte " << i;
    PaletteQuantizer none;
    none.SetPalette({});
    uint8_t kept[] = {1, 2, 3, 4};
    none.Apply(kept, 1);
    EXPECT_EQ(kept[2], 3) << "no palette leaves colours be";
}

/// A captured frame, row 0 at the top.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::array<uint8_t, 3> At(int x, int y) const {
        const uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2]};
    }
    /// Blocks of `scale` pixels (aligned to `originX`, `originY`) within [x0, x1) x [y0, y1) that are
    /// not all one colour.
    int MixedBlocks(int scale, int originX, int originY, int x0, int y0, int x1, int y1) const {
        int mixed = 0;
        for (int by = originY; by + scale <= y1; by += scale)
            for (int bx = originX; bx + scale <= x1; bx += scale) {
                if (bx < x0 || by < y0) continue;
                bool same = true;
                for (int y = by; y < by + scale && same; ++y)
                    for (int x = bx; x < bx + scale && same; ++x)
                        same = At(x, y) == At(bx, by);
                mixed += same ? 0 : 1;
            }
        return mixed;
    }
};

const std::vector<Color> PALETTE = {Color::FromRGB(0x111122), Color::FromRGB(0x3B5DC9),
                                    Color::FromRGB(0xFFCD75), Color::FromRGB(0xB13E53)};

class PixelArt : public Testing::EngineTest {
protected:
    Testing::TempDir shots;
    void Open(int w, int h) {
        ASSERT_TRUE(Window::Open({w, h, false, true})) << Window::lastError();
        runtime.GetSystem<RenderSystem>();
    }
    void TearDown() override {
        Testing::EngineTest::TearDown();
        Window::Close();
    }
    /// A turned box, a disc, a soft translucent disc under a light, and a line of text at the bottom.
    Camera* BuildScene() {
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->m_BackgroundColor = Color::FromRGB(0x111122);
        GameObject* box = GameObject::Create("Box");
        box->transform().SetEulerAngles({0, 0, 30});
        SpriteRenderer::AddShape(box, SpriteShape::Box, {3, 2}, Color::FromRGB(0x3B5DC9));
        GameObject* disc = GameObject::Create("Disc");
        disc->transform().SetPosition({4, 1});
        SpriteRenderer::AddShape(disc, SpriteShape::Circle, {2.5f, 2.5f}, Color::FromRGB(0xFFCD75));
        GameObject* glow = GameObject::Create("Glow");
        glow->transform().SetPosition({-4, 1});
        SpriteRenderer::AddShape(glow, SpriteShape::Circle, {3, 3}, Color{0.9f, 0.3f, 0.4f, 0.5f});
        glow->AddComponent<Light2D>()->m_Range = 2.5f;
        GameObject* text = GameObject::Create("Text");
        text->transform().SetPosition({0, -4});
        auto* label = text->AddComponent<Label>();
        label->m_FontSize = 0.9f;
        label->m_Color = Color::white();
        label->SetText("SCORE 1234");
        return camera;
    }
    Frame Capture() {
        // A folder of the test's own: the window sizes run as parallel processes.
        const std::string path = shots.file("pixelart.png");
        EXPECT_TRUE(Window::SaveScreenshot(path));
        Frame f;
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &f.width, &f.height, &n, 4);
        if (data) f.rgba.assign(data, data + static_cast<size_t>(f.width * f.height * 4));
        stbi_image_free(data);
        std::filesystem::remove(path);
        return f;
    }
};

struct WindowCase {
    int width, height, rows, scale;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class PixelArtWindows : public PixelArt, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(PixelArtWindows, ThePictureComesInWholeBlocksInThePaletteAndTextStaysSharp) {
    const WindowCase c = GetParam();
    Open(c.width, c.height);
    Camera* camera = BuildScene();
    Step(2);
    const Frame sharp = Capture();
    ASSERT_EQ(sharp.width, c.width);
    // The text takes the bottom fifth; above it every block is one colour only as pixel art.
    const int textTop = c.height * 8 / 10;
    ASSERT_GT(sharp.MixedBlocks(c.scale, 0, 0, 0, 0, c.width, textTop), 20)
        << "at full resolution the edges cut through blocks";

    camera->m_PixelRows = c.rows;
    camera->m_Palette = PALETTE;
    Step();
    const Frame pixels = Capture();
    EXPECT_EQ(pixels.MixedBlocks(c.scale, 0, 0, 0, 0, c.width, textTop), 0);
    std::set<std::array<uint8_t, 3>> allowed;
    for (Color p : PALETTE)
        allowed.insert({ColorByte(p.r), ColorByte(p.g), ColorByte(p.b)});
    int foreign = 0;
    for (int y = 0; y < textTop; ++y)
        for (int x = 0; x < c.width; ++x)
            foreign += allowed.count(pixels.At(x, y)) ? 0 : 1;
    EXPECT_EQ(foreign, 0) << "blends, the soft disc and the light are snapped to the palette";
    EXPECT_GT(pixels.MixedBlocks(c.scale, 0, 0, 0, textTop, c.width, c.height), 5)
        << "the text is drawn at the output's resolution";

    // Back to full resolution when the camera no longer asks.
    camera->m_PixelRows = 0;
    Step();
    EXPECT_GT(Capture().MixedBlocks(c.scale, 0, 0, 0, 0, c.width, textTop), 20);
}

TEST_F(PixelArt, ACameraOutlivingItsWindowLetsItsTargetGoWithTheRenderer) {
    Open(320, 180);
    BuildScene()->m_PixelRows = 45;
    Step();
    Window::Close();
    // Gone before any frame noticed the window closing: its target went with the renderer.
    runtime.scenes().UnloadEverything();
    Step();
    EXPECT_EQ(std::string(runtime.GetSystem<RenderSystem>().backend().name()), "null");
}

// 16:9, and the 19.5:9 of a tall phone held sideways.
INSTANTIATE_TEST_SUITE_P(Aspects, PixelArtWindows,
                         ::testing::Values(WindowCase{640, 360, 90, 4}, WindowCase{780, 360, 90, 4}),
                         [](const auto& info) { return "W" + std::to_string(info.param.width); });

} // namespace
