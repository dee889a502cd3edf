// The user interface as drawn by the render system into an offscreen window: overlay canvases on top
// of the world in sorting order, canvas-group alpha, fills, and a canvas drawn by the world camera.
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/Window.h"
#include "support/EngineFixture.h"
#include <array>
#include <filesystem>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

using namespace Engine;

namespace {

// Small scenes are drawn into a 320 x 180 window and checked by the colour of single pixels. SetUp
// opens the window and adds a camera with a blue background; a case then builds its canvases, runs
// frames with Step and calls Capture, which saves a screenshot and reads it back into rgba. At and
// ExpectColor work on that last picture, so a change to the scene needs another Step and Capture
// before it can be seen there.
constexpr int W = 320;
constexpr int H = 180;

class CanvasDraw : public Testing::EngineTest {
protected:
    // Four bytes per pixel, top row first; empty until Capture has succeeded.
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    Camera* world = nullptr;

    // The window is opened before the render system is fetched. If opening fails, the ASSERT
    // leaves SetUp and GoogleTest skips the test body, but still calls TearDown.
    void SetUp() override {
        ASSERT_TRUE(Window::Open({W, H, false, true})) << Window::lastError();
        runtime.GetSystem<RenderSystem>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        world = cam->AddComponent<Camera>();
        world->m_BackgroundColor = {0, 0, 1, 1};
    }
    void TearDown() override { Window::Close(); }

    void Capture() {
        // One file per process: CTest runs these cases side by side.
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("plonkett_ui_canvas_" + std::to_string(getpid()) + ".png"))
                                     .string();
        ASSERT_TRUE(Window::SaveScreenshot(path));
        int n = 0;
        // The final 4 asks for four channels whatever the file holds, which fixes the layout At
        // relies on; n only receives the file's own count.
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &n, 4);
        ASSERT_NE(data, nullptr);
        rgba.assign(data, data + static_cast<size_t>(width * height * 4));
        stbi_image_free(data);
        std::filesystem::remove(path);
    }
    /// Colour at a screen pixel (origin bottom-left).
    std::array<int, 3> At(int x, int y) const {
        // Rows are stored from the top, so y is flipped: y = 0 reads row 179. Coordinates are not
        // range-checked; x must stay below width and y below height.
        const uint8_t* p = &rgba[static_cast<size_t>(((height - 1 - y) * width + x) * 4)];
        return {p[0], p[1], p[2]};
    }
    static Canvas* MakeCanvas(const char* name, int order) {
        auto* c = GameObject::Create(name)->AddComponent<Canvas>();
        c->m_SortingOrder = order;
        auto* scaler = c->gameObject()->AddComponent<CanvasScaler>();
        // Half the screen's pixels: one canvas unit is two pixels.
        scaler->m_ReferenceResolution = {W / 2.0f, H / 2.0f};
        return c;
    }
    // The anchors amin and amax are fractions of the parent, and pos places the centre because the
    // pivot is {0.5, 0.5}. With equal anchors, size is the size in canvas units; with anchors
    // apart it is added to the stretch between them. Anchors {0, 0} to {1, 0} with pos {0, 10} and
    // size {0, 20} give a bar across the whole parent, 20 units or 40 pixels high.
    static Image* MakeImage(const char* name, GameObject* parent, Vector2 amin, Vector2 amax, Vector2 pos,
                            Vector2 size, Color color) {
        GameObject* g = GameObject::Create(name, parent);
        RectTransform::Of(g)->Set(amin, amax, {0.5f, 0.5f}, pos, size);
        auto* img = g->AddComponent<Image>();
        img->SetColor(color);
        return img;
    }
};

// The tolerance leaves room for rounding in blending: half-opaque white over red gives 127.5,
// compared with 128. Alpha is not compared.
void ExpectColor(std::array<int, 3> got, std::array<int, 3> want, const char* where, int tolerance = 10) {
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << where << ": " << got[0] << "," << got[1] << "," << got[2];
}

TEST_F(CanvasDraw, OverlayCanvasesDrawOverTheWorldInSortingOrder) {
    // A world sprite that fills the camera's view: the overlay must cover it where it has images.
    GameObject* bg = GameObject::Create("World");
    auto* sprite = bg->AddComponent<SpriteRenderer>();
    sprite->m_Shape.size = {40, 40};
    sprite->m_Color = {1, 0, 0, 1};

    Canvas* low = MakeCanvas("Low", 0);
    // Its magenta box is centred 10 units right of the middle and covers x 160 to 200 in pixels;
    // the yellow one covers 140 to 180, so they share 160 to 180.
    Canvas* high = MakeCanvas("High", 1);
    // Made on the high canvas first: canvas order wins over creation order.
    MakeImage("Magenta", high->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {20, 20}, {1, 0, 1, 1});
    MakeImage("Bar", low->gameObject(), {0, 0}, {1, 0}, {0, 10}, {0, 20}, {0, 1, 0, 1});
    MakeImage("Yellow", low->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}, {1, 1, 0, 1});
    Image* faded = MakeImage("Faded", low->gameObject(), {1, 1}, {1, 1}, {-10, -10}, {20, 20}, {1, 1, 1, 1});
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // Covers x 0 to 40 in pixels at the top left; a fill of 0.5 leaves 0 to 20 drawn, hence the
    // samples at 10 and 30.
    Image* half = MakeImage("HalfFill", low->gameObject(), {0, 1}, {0, 1}, {10, -10}, {20, 20}, {0, 1, 1, 1});
    half->m_Type = ImageType::Filled;
    half->m_FillMethod = FillMethod::Horizontal;
    half->SetFillAmount(0.5f);
    Step(2);
    Capture();
    // A failed ASSERT inside Capture returns from Capture alone. This check stops the test before
    // At would index a picture that was not loaded.
    ASSERT_EQ(width, W);
    ExpectColor(At(160, 130), {255, 0, 0}, "world around the images");
    // The first column of the box: at one pixel per unit it would start at 150 and this sample
    // would be red.
    ExpectColor(At(140, 90), {255, 255, 0}, "yellow box (canvas units are two pixels)");
    ExpectColor(At(170, 90), {255, 0, 255}, "higher canvas on top where the boxes overlap");
    ExpectColor(At(205, 90), {255, 0, 0}, "beyond the magenta box");
    ExpectColor(At(100, 10), {0, 255, 0}, "bottom bar stretched across");
    ExpectColor(At(100, 45), {255, 0, 0}, "above the bar");
    ExpectColor(At(W - 20, H - 20), {255, 128, 128}, "white at half opacity over red");
    ExpectColor(At(10, H - 20), {0, 255, 255}, "left half of the horizontal fill");
    ExpectColor(At(30, H - 20), {255, 0, 0}, "right half unfilled");
}

TEST_F(CanvasDraw, CameraCanvasFillsThatCameraAndMovesWithIt) {
    Canvas* c = MakeCanvas("WorldCanvas", 0);
    c->m_RenderMode = RenderMode::ScreenSpaceCamera;
    c->m_WorldCamera = world;
    MakeImage("Corner", c->gameObject(), {0, 0}, {0, 0}, {10, 10}, {20, 20}, {1, 1, 1, 1});
    Step(2);
    Capture();
    ExpectColor(At(20, 20), {255, 255, 255}, "bottom-left corner of the camera's view");
    ExpectColor(At(60, 60), {0, 0, 255}, "camera background");
    // Pixel conversions go through the same camera.
    auto corners = RectTransform::Of(c->gameObject())->GetWorldCorners();
    // Corner 2 is the top right, so it must land on the full width and height of the window.
    EXPECT_NEAR(RectTransform::WorldToScreen(corners[2], world).x, W, 0.01f);
    EXPECT_NEAR(RectTransform::WorldToScreen(corners[2], world).y, H, 0.01f);
}

TEST_F(CanvasDraw, LabelInACanvasFillsItsRectangleAndFadesWithItsGroup) {
    Canvas* c = MakeCanvas("Text", 0);
    GameObject* g = GameObject::Create("Label", c->gameObject());
    RectTransform::Of(g)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* label = g->AddComponent<Label>();
    label->m_FontSize = 20.0f;
    label->SetText("MMMM");
    auto* group = g->AddComponent<CanvasGroup>();
    Step(2);
    // Anchors from 0 to 1 with no extra size stretch the label over the canvas, 160 x 90 units.
    EXPECT_EQ(label->m_Size, (Vector2{W / 2.0f, H / 2.0f}));
    Capture();
    // Scans the middle row's green channel. The blue background has no green, so whatever is found
    // comes from the text.
    auto brightest = [&] {
        int best = 0;
        for (int x = 0; x < W; ++x)
            best = std::max(best, At(x, H / 2)[1]);
        return best;
    };
    EXPECT_GT(brightest(), 200);
    group->SetAlpha(0.0f);
    Step();
    Capture();
    EXPECT_LT(brightest(), 10);
    // The label's own colour is untouched by the fade.
    EXPECT_EQ(label->color().a, 1.0f);
}

TEST_F(CanvasDraw, ImageShowsAPngAndFallsBackToFlatColourWhenItIsMissing) {
    // A 2 x 2 picture: green on top, magenta at the bottom.
    const std::string png = (std::filesystem::temp_directory_path() / "plonkett_ui_image.png").string();
    // Two rows of two RGBA pixels, top row first; the stride passed below is 2 * 4 = 8 bytes.
    const uint8_t px[16] = {0, 255, 0, 255, 0, 255, 0, 255, 255, 0, 255, 255, 255, 0, 255, 255};
    ASSERT_NE(stbi_write_png(png.c_str(), 2, 2, 4, px, 8), 0);
    Canvas* c = MakeCanvas("Pictures", 0);
    Image* pic = MakeImage("Picture", c->gameObject(), {0, 0}, {0, 0}, {20, 20}, {40, 40}, Color::white());
    pic->m_Texture = png;
    Image* missing = MakeImage("Missing", c->gameObject(), {1, 0}, {1, 0}, {-20, 20}, {40, 40}, {1, 1, 0, 1});
    missing->m_Texture = "no/such/picture.png";
    // Must exist before the first Step, where the load is tried; three frames would show three
    // errors if it were tried again in each.
    LogCapture log;
    Step(3);
    // Reported once, not retried every frame.
    EXPECT_EQ(log.Count(LogLevel::Error, "Image could not be loaded"), 1);
    Capture();
    std::filesystem::remove(png);
    // The picture is 80 pixels high, so its colours meet at y = 40; the samples at 70 and 10 keep
    // well away from that seam.
    ExpectColor(At(40, 70), {0, 255, 0}, "top half of the picture");
    ExpectColor(At(40, 10), {255, 0, 255}, "bottom half of the picture");
    ExpectColor(At(W - 40, 40), {255, 255, 0}, "missing file drawn in its colour");
}

} // namespace
