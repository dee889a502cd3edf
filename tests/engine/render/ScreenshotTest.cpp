/*
 * Draws small scenes into a 320 by 180 window, saves a frame as a PNG and checks the colours of
 * chosen pixels. A test builds its objects and calls Step so that a frame is drawn; Capture then
 * writes the picture, reads it back and deletes the file. World positions go through the camera's
 * WorldToScreenPoint into Image::At, which finds the pixel, and ExpectColor compares it with the
 * colour wanted. The last test goes another way: it hands the same scene to RunApp and reads the
 * PNG which that run leaves behind.
 */
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/Light2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftBodySprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/Window.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include <filesystem>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

using namespace Engine;

namespace {

constexpr int W = 320;
constexpr int H = 180;

/// A PNG read back: pixels addressed in screen coordinates (origin bottom-left, y up).
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    explicit Image(const std::string& path) {
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &n, 4);
        // A failed load gives null and leaves rgba empty. The 4 passed to stbi_load asks for RGBA
        // whatever the file holds, so four bytes per pixel is right here and in At.
        if (data) rgba.assign(data, data + static_cast<size_t>(width * height * 4));
        stbi_image_free(data);
    }
    // PNG rows run from the top down, so y is flipped: in a picture 180 high, screen y 0 is row
    // 179 and y 179 is row 0. Positions outside are clamped to the border. The image must have
    // loaded, since a width of 0 would leave no valid range to clamp to.
    std::array<int, 3> At(Vector3 screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
        const int y = std::clamp(height - 1 - static_cast<int>(screen.y), 0, height - 1);
        const uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2]};
    }
};

// The same name gives the same path each time, so a file has to be removed before its name is used
// again.
std::string TempPng(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("plonkett_") + name + ".png")).string();
}

// Returns the renderer so that callers can set what the parameters don't cover, such as the
// sorting layer, the flip or the glow.
SpriteRenderer* Sprite(const char* name, SpriteShape shape, Vector2 pos, Vector2 size, Color color,
                       int order = 0) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(pos);
    return SpriteRenderer::AddShape(g, shape, size, color, order);
}

/// The small test scene: blue background, a red box on the left, a green disc on the right, two
/// overlapping boxes in sorting order at the top, and a white label at the bottom.
void BuildTestScene() {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->m_BackgroundColor = {0, 0, 1, 1};
    Sprite("Red", SpriteShape::Box, {-5, 0}, {2, 2}, {1, 0, 0, 1});
    Sprite("Green", SpriteShape::Circle, {5, 0}, {2, 2}, {0, 1, 0, 1});
    // Made first but ordered on top.
    Sprite("Top", SpriteShape::Box, {0, 3}, {2, 2}, {1, 1, 0, 1}, 2);
    // Top spans x -1 to 1 and Under -0.5 to 1.5. The test looks at 0.2, where both lie, and at
    // 1.3, where Under is alone.
    Sprite("Under", SpriteShape::Box, {0.5f, 3}, {2, 2}, {1, 0, 1, 1}, 1);
    // A higher sorting layer wins over any order.
    Sprite("LayerOne", SpriteShape::Box, {-5, 3}, {1, 1}, {1, 1, 1, 1}, -5)->m_SortingLayer = 1;
    // Twice as wide as LayerOne on the same centre, so a black border stays visible around the
    // white box. Its order 50 against -5 would put it on top if layers did not count first.
    Sprite("LayerZero", SpriteShape::Box, {-5, 3}, {2, 2}, {0, 0, 0, 1}, 50);
    Sprite("Ring", SpriteShape::Ring, {0, -1}, {2, 2}, {1, 1, 1, 1})->m_Shape.ringThickness = 0.3f;
    // A right-pointing arrow turned a quarter left points up.
    SpriteRenderer* arrow = Sprite("Arrow", SpriteShape::Polygon, {-2.5f, 0}, {2, 2}, {1, 0.5f, 0, 1});
    // The tip is at local (1.5, 0), so after the quarter turn it sits at world (-2.5, 1.5), and
    // the base lies level through the sprite's position.
    arrow->m_Shape.points = {{0, -0.4f}, {1.5f, 0}, {0, 0.4f}};
    arrow->transform().SetEulerAngles({0, 0, 90});
    GameObject* text = GameObject::Create("Text");
    text->transform().SetPosition({0, -4});
    auto* label = text->AddComponent<Label>();
    label->m_FontSize = 1.2f;
    label->SetText("<b>MMMM</b>");
    GameObject* jelly = GameObject::Create("Jelly");
    jelly->transform().SetPosition({5, 3});
    auto* body = jelly->AddComponent<SoftBodySprite>();
    body->m_Color = {0, 1, 1, 1};
    body->m_Radius = 0.8f;
    // The radius is set after the component was added to an active object, so the shape is reset
    // to take it up.
    body->ResetShape();
}

class Screenshot : public Testing::EngineTest {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so no test draws
        // without a window. TearDown still runs.
        ASSERT_TRUE(Window::Open({W, H, false, true})) << Window::lastError();
        runtime.GetSystem<RenderSystem>();
    }
    void TearDown() override { Window::Close(); }
    // Saves the current picture under a temporary name and reads it back. The Image holds its own
    // copy of the pixels, so the file can be deleted at once and the name used again, as the loop
    // over darkness values does. The check is non-fatal because a fatal one can't be used in a
    // function that returns a value.
    Image Capture(const char* name) {
        const std::string path = TempPng(name);
        EXPECT_TRUE(Window::SaveScreenshot(path));
        Image img(path);
        std::filesystem::remove(path);
        return img;
    }
};

// Compares red, green and blue, each within the tolerance. The message carries all three channels,
// so one failing channel still shows the whole colour found.
void ExpectColor(std::array<int, 3> got, std::array<int, 3> want, const char* where, int tolerance = 8) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[static_cast<size_t>(i)], want[static_cast<size_t>(i)], tolerance)
            << where << " channel " << i << " is " << got[0] << "," << got[1] << "," << got[2];
}

} // namespace

TEST_F(Screenshot, SmallSceneHasTheExpectedColoursAtChosenPixels) {
    BuildTestScene();
    Step(2);
    EXPECT_EQ(std::string(runtime.GetSystem<RenderSystem>().backend().name()), "sdl");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Image img = Capture("scene");
    // The sample positions are in window pixels, so a picture of another size would put them on
    // the wrong places. Hence the size is a fatal check before the first sample.
    ASSERT_EQ(img.width, W);
    ASSERT_EQ(img.height, H);
    ExpectColor(img.At(cam->WorldToScreenPoint({-5, 0})), {255, 0, 0}, "red box");
    ExpectColor(img.At(cam->WorldToScreenPoint({5, 0})), {0, 255, 0}, "green disc centre");
    // 0.85 off on both axes is about 1.2 from the centre: beyond the disc's radius of 1, yet
    // inside the 2 by 2 box around it.
    ExpectColor(img.At(cam->WorldToScreenPoint({5.85f, 0.85f})), {0, 0, 255},
                "outside the disc, inside its box");
    ExpectColor(img.At(cam->WorldToScreenPoint({-7, 3})), {0, 0, 255}, "background");
    ExpectColor(img.At(cam->WorldToScreenPoint({0.2f, 3})), {255, 255, 0}, "higher order on top");
    ExpectColor(img.At(cam->WorldToScreenPoint({1.3f, 3})), {255, 0, 255}, "lower order where uncovered");
    ExpectColor(img.At(cam->WorldToScreenPoint({-5, 3})), {255, 255, 255}, "higher layer on top");
    ExpectColor(img.At(cam->WorldToScreenPoint({-5.8f, 3})), {0, 0, 0}, "lower layer around it");
    ExpectColor(img.At(cam->WorldToScreenPoint({0.85f, -1})), {255, 255, 255}, "ring band");
    ExpectColor(img.At(cam->WorldToScreenPoint({0, -1})), {0, 0, 255}, "ring hole");
    // 1.1 along the arrow its half width is 0.4 * (1 - 1.1 / 1.5), about 0.107 units or 2 pixels.
    // The sample on the axis hits it, and the next one, 1.1 to the right and 0.1 up, would be
    // inside the arrow had it not been turned.
    ExpectColor(img.At(cam->WorldToScreenPoint({-2.5f, 1.1f})), {255, 128, 0}, "turned arrow points up");
    ExpectColor(img.At(cam->WorldToScreenPoint({-1.4f, 0.1f})), {0, 0, 255},
                "nothing where it pointed before");
    ExpectColor(img.At(cam->WorldToScreenPoint({5.6f, 3})), {0, 255, 255}, "soft body");
    // The body's radius is 0.8 around x = 5, so 5.6 is inside it and 5.95 is outside.
    ExpectColor(img.At(cam->WorldToScreenPoint({5.95f, 3})), {0, 0, 255}, "outside the soft body");
    int white = 0;
    // At 18 pixels per unit a step of 0.05 is 0.9 pixels, so the row is scanned almost pixel by
    // pixel. Red alone tells the white glyphs from the blue background, which has none.
    for (float x = -3; x <= 3; x += 0.05f)
        if (img.At(cam->WorldToScreenPoint({x, -4}))[0] > 200) ++white;
    EXPECT_GT(white, 20) << "the label's glyphs are drawn";
}

TEST_F(Screenshot, DarknessLeavesOnlyLitPlacesVisible) {
    GameObject* camObj = GameObject::Create("Camera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->m_BackgroundColor = Color::white();
    // On the white background an unlit pixel keeps a tenth of its brightness, about 25 of 255,
    // which is under the limit of 40 used below.
    cam->m_Darkness = 0.9f;
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform().SetPosition({-4, 0});
    auto* light = lamp->AddComponent<Light2D>();
    light->m_Range = 3.0f;
    light->m_Intensity = 1.0f;
    Step();
    Image img = Capture("dark");
    EXPECT_GT(img.At(cam->WorldToScreenPoint({-4, 0}))[0], 225) << "bright at the light";
    EXPECT_LT(img.At(cam->WorldToScreenPoint({4, 0}))[0], 40) << "nearly black away from it";
    // 1.5 units from the lamp is half its range, so the value must lie between the lit and the
    // dark limits.
    const int mid = img.At(cam->WorldToScreenPoint({-2.5f, 0}))[0];
    EXPECT_GT(mid, 40);
    EXPECT_LT(mid, 225) << "fading towards the edge of its range";

    light->SetEnabled(false);
    // A new frame is needed before the next capture, or the picture would still show the lamp lit.
    Step();
    img = Capture("dark_off");
    EXPECT_LT(img.At(cam->WorldToScreenPoint({-4, 0}))[0], 40) << "a switched-off light shows nothing";
}

// A score over a dark field stays readable: text is drawn after the light map.
TEST_F(Screenshot, TextAwayFromTheLightsKeepsItsBrightnessInTheDark) {
    Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->m_BackgroundColor = Color::black();
    // There is no light in this scene. Text darkened with the rest would come out near 25, far
    // below the 200 that counts as white.
    cam->m_Darkness = 0.9f;
    GameObject* text = GameObject::Create("Text");
    text->transform().SetPosition({0, -4});
    auto* label = text->AddComponent<Label>();
    label->m_FontSize = 1.2f;
    label->m_Color = Color::white();
    label->SetText("MMMM");
    Step();
    Image img = Capture("dark_text");
    int white = 0;
    for (float x = -3; x <= 3; x += 0.05f)
        if (img.At(cam->WorldToScreenPoint({x, -4}))[0] > 200) ++white;
    EXPECT_GT(white, 20) << "the label's glyphs are drawn at full brightness";
}

// A glowing edge shows in the dark by itself; the same shape without the flag is darkened with the
// field, and on a camera without darkness the flag changes nothing.
TEST_F(Screenshot, AGlowingSpriteKeepsItsColourOverTheDarkness) {
    Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->m_BackgroundColor = Color::black();
    Sprite("Plain", SpriteShape::Box, {-4, 0}, {2, 2}, {0.2f, 0.6f, 1, 1});
    Sprite("Glowing", SpriteShape::Box, {4, 0}, {2, 2}, {0.2f, 0.6f, 1, 1})->m_Glows = true;
    // Both sprites have the same colour, 51, 153, 255 in bytes. The glowing one must keep it in
    // both rounds, while the plain one's blue falls from 255 to about 25.
    for (float darkness : {0.0f, 0.9f}) {
        cam->m_Darkness = darkness;
        Step();
        const Image img = Capture("glowing");
        ExpectColor(img.At(cam->WorldToScreenPoint({4, 0})), {51, 153, 255}, "glowing", 3);
        const float plain = 255.0f * (1.0f - darkness);
        EXPECT_NEAR(img.At(cam->WorldToScreenPoint({-4, 0}))[2], plain, 4.0f)
            << "plain, darkness " << darkness;
    }
}

TEST_F(Screenshot, WithoutDarknessALightBrightensThePictureKeepingItsColours) {
    Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    // In bytes this is 128, 0, 64, and doubled it is 255, 0, 128. Green stays at 0, which shows
    // that the light scales the colours and does not add white.
    cam->m_BackgroundColor = {0.5f, 0.0f, 0.25f, 1.0f};
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform().SetPosition({-4, 0});
    lamp->AddComponent<Light2D>()->m_Range = 3.0f;
    Step();
    const Image img = Capture("glow");
    ExpectColor(img.At(cam->WorldToScreenPoint({-4, 0})), {255, 0, 128}, "twice as bright at the light", 12);
    ExpectColor(img.At(cam->WorldToScreenPoint({4, 0})), {128, 0, 64}, "untouched out of range", 3);
    // The glow is centred on the light: as bright a step to either side, above and below (within what
    // a grid of 12-pixel cells allows; half a cell off would be twice as far).
    const int left = img.At(cam->WorldToScreenPoint({-5.5f, 0}))[0];
    EXPECT_GT(left, 140) << "still brightened within the range";
    EXPECT_LT(left, 240) << "fading towards its edge";
    for (Vector2 side : {Vector2{-2.5f, 0}, Vector2{-4, 1.5f}, Vector2{-4, -1.5f}})
        EXPECT_NEAR(img.At(cam->WorldToScreenPoint(side))[0], left, 12) << side.x << ", " << side.y;
}

TEST_F(Screenshot, CamerasDrawInDepthOrderIntoTheirViewports) {
    GameObject* a = GameObject::Create("Back");
    Camera* back = a->AddComponent<Camera>();
    back->m_BackgroundColor = {1, 0, 0, 1};
    back->m_Depth = 0;
    GameObject* b = GameObject::Create("Overlay");
    b->layer = 5;
    Camera* overlay = b->AddComponent<Camera>();
    overlay->m_Depth = 1;
    overlay->m_ClearFlags = Camera::ClearFlags::Nothing;
    // The right half of the window. The view is centred there, so the box at the world's origin
    // shows around pixel x = 240 and not at 160.
    overlay->m_ViewportRect = {0.5f, 0.0f, 0.5f, 1.0f};
    overlay->m_CullingMask = 1u << 5;
    SpriteRenderer* onLayer5 = Sprite("Ui", SpriteShape::Box, {0, 0}, {2, 2}, {0, 1, 0, 1});
    onLayer5->gameObject()->layer = 5;
    // All layers but 5, so the green box can reach the picture through the overlay camera alone.
    back->m_CullingMask = ~(1u << 5);
    Step();
    const Image img = Capture("cameras");
    ExpectColor(img.At({W * 0.25f, H * 0.5f, 0}), {255, 0, 0}, "left half: back camera only");
    ExpectColor(img.At({W * 0.75f, H * 0.5f, 0}), {0, 255, 0}, "the overlay camera shows its layer");
    // Pixel (166, 162) is inside the overlay's viewport but away from its box, so red here means
    // the back camera's picture was left standing.
    ExpectColor(img.At({W * 0.52f, H * 0.9f, 0}), {255, 0, 0}, "the overlay does not clear");
}

TEST_F(Screenshot, ImagesFillTheirShapeAndFlipsMirrorThem) {
    // A 2×1 PNG: red on the left, green on the right.
    const std::string png = TempPng("two_pixels");
    const uint8_t px[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    ASSERT_TRUE(stbi_write_png(png.c_str(), 2, 1, 4, px, 8));
    GameObject::Create("Camera")->AddComponent<Camera>()->m_BackgroundColor = Color::black();
    SpriteRenderer* plain = Sprite("Plain", SpriteShape::Box, {-4, 0}, {1, 1}, Color::white());
    ASSERT_TRUE(plain->SetImage(png));
    EXPECT_EQ(plain->m_Shape.size, (Vector2{0.02f, 0.01f})) << "sized by its pixels at 100 per unit";
    // Two pixels at 0.02 by 0.01 units would be too small to sample, so the image is stretched
    // until each of its pixels is 2 units wide.
    plain->m_Shape.size = {4, 2};
    SpriteRenderer* flipped = Sprite("Flipped", SpriteShape::Box, {4, 0}, {4, 2}, Color::white());
    flipped->SetTexture(plain->texture());
    flipped->m_FlipX = true;
    // Must exist before the failing SetImage call, whose error message it counts.
    LogCapture capture;
    SpriteRenderer* missing = Sprite("Missing", SpriteShape::Box, {0, 3.5f}, {2, 2}, {0, 0, 1, 1});
    EXPECT_FALSE(missing->SetImage("no/such/image.png"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "Image could not be loaded"), 1);
    // Deleted before the first frame is drawn, so the picture has to come from what SetImage
    // already loaded.
    std::filesystem::remove(png);
    Step();
    Camera* cam = Camera::main();
    const Image img = Capture("images");
    // -5 and -3 are the centres of the image's two pixels, where stretching mixes them least. The
    // tolerance of 40 leaves room for some mixing.
    ExpectColor(img.At(cam->WorldToScreenPoint({-5, 0})), {255, 0, 0}, "left half of the image", 40);
    ExpectColor(img.At(cam->WorldToScreenPoint({-3, 0})), {0, 255, 0}, "right half of the image", 40);
    ExpectColor(img.At(cam->WorldToScreenPoint({3, 0})), {0, 255, 0}, "flipped: green on the left", 40);
    ExpectColor(img.At(cam->WorldToScreenPoint({5, 0})), {255, 0, 0}, "flipped: red on the right", 40);
    ExpectColor(img.At(cam->WorldToScreenPoint({0, 3.5f})), {0, 0, 255},
                "a missing image leaves the coloured shape");
}

TEST(ScreenshotCommand, WritesThePngOfTheLastFrameOfTheScene) {
    // Registered before the run because the options name the scene only by this string.
    SceneManager::RegisterScene("RenderScreenshotTest", [](Scene&) { BuildTestScene(); });
    AppOptions o;
    Testing::TempDir data; // a folder of its own: runs lock the folder they use
    o.dataDir = data.path().string();
    o.scene = "RenderScreenshotTest";
    o.frames = 3;
    o.screenshot = TempPng("command");
    o.windowWidth = W;
    o.windowHeight = H;
    ASSERT_EQ(RunApp(o), 0);
    const Image img(o.screenshot);
    std::filesystem::remove(o.screenshot);
    ASSERT_EQ(img.width, W);
    // Same camera as the fixture's: 10 units high over 180 pixels, centred.
    const float ppu = H / 10.0f;
    // No camera is at hand after the run, so the positions are worked out: 5 units are 90 pixels,
    // which puts the samples at x = 70 and x = 250.
    ExpectColor(img.At({W / 2.0f - 5 * ppu, H / 2.0f, 0}), {255, 0, 0}, "red box");
    ExpectColor(img.At({W / 2.0f + 5 * ppu, H / 2.0f, 0}), {0, 255, 0}, "green disc");
}
