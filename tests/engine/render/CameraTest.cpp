/*
 * Checks that a camera's conversions between world, viewport and screen space agree with each
 * other and with edges worked out by hand, for several output sizes and viewports. The
 * parameterised cases run on a null backend, so no window is needed. One group compares fixed
 * positions and sends points there and back; single tests cover turning, the choice of main camera
 * and the headless resolution. The last group reads a camera's maps, changes one input and
 * compares them with those of a newly made camera, which catches results kept from before the
 * change.
 */
#include "engine/render/Camera.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"
#include <functional>
#include <utility>

using namespace Engine;

namespace {

// One output size and camera placement. The viewport is in fractions of the output: {0.5, 0, 0.5,
// 1} on 2400x1080 is the right 1200 pixels at full height.
struct CameraCase {
    const char* name;
    int width, height;
    Rect viewport;
    Vector3 position;
    float zDegrees;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of CameraCase;
// without it a failure prints the struct's raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraConversions : public Testing::EngineTest, public ::testing::WithParamInterface<CameraCase> {
protected:
    Camera* MakeCamera(const CameraCase& c) {
        runtime.GetSystem<RenderSystem>().UseNullBackend(c.width, c.height);
        GameObject* g = GameObject::Create("Camera");
        g->transform().SetPosition(c.position);
        g->transform().SetEulerAngles({0, 0, c.zDegrees});
        Camera* cam = g->AddComponent<Camera>();
        cam->m_ViewportRect = c.viewport;
        return cam;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class CameraBasics : public Testing::EngineTest {};

} // namespace

TEST_P(CameraConversions, EdgesOfTheViewMapToTheViewportAndBack) {
    const CameraCase& c = GetParam();
    Camera* cam = MakeCamera(c);
    // The aspect is that of the viewport in pixels, not of the whole output. BottomStrip gives
    // 1280 * 0.8 = 1024 by 720 * 0.25 = 180, about 5.69.
    const float expectedAspect = (c.width * c.viewport.width) / (c.height * c.viewport.height);
    EXPECT_NEAR(cam->aspect(), expectedAspect, 1e-4f);

    const Rect px = cam->pixelRect();
    EXPECT_NEAR(px.x, c.viewport.x * c.width, 1e-3f);
    EXPECT_NEAR(px.height, c.viewport.height * c.height, 1e-3f);

    // The expected edges are laid out along the world axes, which holds only for an unturned
    // camera. Turned still gets the aspect and pixel checks above.
    if (c.zDegrees == 0.0f) {
        // Centre, top edge and right edge of the view.
        const Vector3 center{c.position.x, c.position.y, 0.0f};
        // The resulting z is the depth in front of the camera: a point at z 0 seen from z -10 has
        // depth 10.
        ExpectNear(cam->WorldToViewportPoint(center), {0.5f, 0.5f, -c.position.z}, 1e-4f, "centre");
        ExpectNear(cam->WorldToViewportPoint(center + Vector3{0, 5, 0}), {0.5f, 1.0f, -c.position.z}, 1e-4f,
                   "top");
        // The view reaches 5 units up and down from its centre and 5 times the aspect sideways,
        // about 8.89 units for 1280x720.
        ExpectNear(cam->WorldToViewportPoint(center + Vector3{5 * expectedAspect, -5, 0}),
                   {1.0f, 0.0f, -c.position.z}, 1e-4f, "bottom right");
        // Screen pixels: origin at the bottom-left of the output, y up.
        ExpectNear(cam->WorldToScreenPoint(center + Vector3{-5 * expectedAspect, -5, 0}),
                   {px.x, px.y, -c.position.z}, 1e-2f, "bottom-left pixel");
    }
}

TEST_P(CameraConversions, PointsRoundTripThroughScreenAndViewport) {
    const CameraCase& c = GetParam();
    Camera* cam = MakeCamera(c);
    // Some points lie outside the view, such as y 11 where the landscape view ends at 5, and some
    // off the z 0 plane, so the maps must neither clamp nor lose the depth.
    const Vector3 points[] = {{0, 0, 0}, {3.5f, -2.25f, 0}, {-7.0f, 4.9f, 2.0f}, {12.0f, 11.0f, -1.0f}};
    for (Vector3 p : points) {
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 1e-3f, "world-screen-world");
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 1e-3f, "world-viewport-world");
        ExpectNear(cam->ScreenToViewportPoint(cam->WorldToScreenPoint(p)), cam->WorldToViewportPoint(p),
                   1e-4f, "screen-viewport agrees with world-viewport");
    }
    // A z of 0 means the camera's own plane. With a partial viewport some of these pixels lie
    // outside it and must still convert there and back.
    const Vector3 screens[] = {
        {0, 0, 0}, {100, 50, 0}, {static_cast<float>(c.width), static_cast<float>(c.height), 0}};
    for (Vector3 s : screens)
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 1e-2f, "screen-world-screen");
}

INSTANTIATE_TEST_SUITE_P(
    Aspects, CameraConversions,
    ::testing::Values(CameraCase{"Landscape", 1280, 720, {0, 0, 1, 1}, {0, 0, -10}, 0},
                      CameraCase{"Portrait", 720, 1280, {0, 0, 1, 1}, {1.5f, -2, -10}, 0},
                      CameraCase{"Square", 1000, 1000, {0, 0, 1, 1}, {0, 0, 0}, 0},
                      CameraCase{"UltraWideRightHalf", 2400, 1080, {0.5f, 0, 0.5f, 1}, {-3, 1, -5}, 0},
                      CameraCase{"BottomStrip", 1280, 720, {0.1f, 0.0f, 0.8f, 0.25f}, {0, 0, -10}, 0},
                      CameraCase{"Turned", 1280, 720, {0, 0, 1, 1}, {2, 1, -10}, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraBasics, TurnedCameraSeesItsRightAsScreenRight) {
    runtime.GetSystem<RenderSystem>().UseNullBackend(1000, 1000);
    GameObject* g = GameObject::Create("Camera");
    g->transform().SetEulerAngles({0, 0, 90});
    Camera* cam = g->AddComponent<Camera>();
    // Turned a quarter left, the camera's right points along world +y.
    const Vector3 v = cam->WorldToViewportPoint({0, 5, 0});
    // On a square output the view reaches 5 units to either side, so the point lies on the right
    // edge, halfway up. A turn the wrong way would give x 0.
    EXPECT_NEAR(v.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
}

// Without a tag the lowest m_Depth wins: -1 beats 5, although the camera with 5 was made first.
// The tag outranks depth for as long as its camera is enabled.
TEST_F(CameraBasics, MainCameraIsTheTaggedOneElseTheFirstByDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* a = GameObject::Create("A");
    Camera* ca = a->AddComponent<Camera>();
    ca->m_Depth = 5;
    GameObject* b = GameObject::Create("B");
    Camera* cb = b->AddComponent<Camera>();
    cb->m_Depth = -1;
    EXPECT_EQ(Camera::main(), cb);
    a->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), ca);
    ca->SetEnabled(false);
    EXPECT_EQ(Camera::main(), cb) << "a disabled camera is not the main one";
}

// The camera is made before the resolution is set, so it has to look the size up when asked. The
// top edge, 5 units up, lands on y 400.
TEST_F(CameraBasics, HeadlessCamerasSeeTheScreensHeadlessResolution) {
    Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    Screen::SetHeadlessResolution(800, 400);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    EXPECT_EQ(cam->pixelWidth(), 800);
    EXPECT_EQ(cam->WorldToScreenPoint({0, 5, 0}).y, 400.0f);
}

namespace {

struct CameraChange {
    const char* name;
    std::function<void(Camera& camera, GameObject& rig, RenderSystem& render)> apply;
};

void PrintTo(const CameraChange& c, std::ostream* os) {
    *os << c.name;
}

// A camera on a rig, read before each change; afterwards its maps must equal those of a camera made
// fresh with the same settings.
class CameraCache : public Testing::EngineTest, public ::testing::WithParamInterface<CameraChange> {
protected:
    RenderSystem& render = runtime.GetSystem<RenderSystem>();
    GameObject* rig = GameObject::Create("Rig");
    Camera* camera = nullptr;

    // Puts the camera at world (1, -2, -10). Its x and y come from the rig alone, so moving the
    // rig has to reach the camera's maps.
    CameraCache() {
        render.UseNullBackend(1280, 720);
        rig->transform().SetPosition({1, -2, 0});
        GameObject* g = GameObject::Create("Camera", rig);
        g->transform().SetLocalPosition({0, 0, -10});
        camera = g->AddComponent<Camera>();
    }

    // Copies the world position and rotation to a camera without a parent, together with size and
    // viewport. A new setting that affects the maps has to be copied here too, or the two cameras
    // will differ for that reason alone.
    void ExpectSameAsFresh() {
        GameObject* g = GameObject::Create("Fresh");
        g->transform().SetPosition(camera->transform().position());
        g->transform().SetRotation(camera->transform().rotation());
        Camera* fresh = g->AddComponent<Camera>();
        fresh->m_OrthographicSize = camera->m_OrthographicSize;
        fresh->m_ViewportRect = camera->m_ViewportRect;
        const Affine2 a = camera->WorldToScreenMatrix(), b = fresh->WorldToScreenMatrix();
        for (auto [x, y] :
             {std::pair{a.a, b.a}, {a.b, b.b}, {a.c, b.c}, {a.d, b.d}, {a.tx, b.tx}, {a.ty, b.ty}})
            EXPECT_NEAR(x, y, 1e-5f);
        const Rect va = camera->WorldViewRect(), vb = fresh->WorldViewRect();
        EXPECT_NEAR(va.x, vb.x, 1e-4f);
        EXPECT_NEAR(va.y, vb.y, 1e-4f);
        EXPECT_NEAR(va.width, vb.width, 1e-4f);
        EXPECT_NEAR(va.height, vb.height, 1e-4f);
        EXPECT_EQ(camera->pixelWidth(), fresh->pixelWidth());
        EXPECT_EQ(camera->pixelHeight(), fresh->pixelHeight());
        EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), fresh->pixelsPerUnit());
        const Vector3 screen{200, 300, 10};
        ExpectNear(camera->ScreenToWorldPoint(screen), fresh->ScreenToWorldPoint(screen), 1e-4f,
                   "screen to world");
        ExpectNear(camera->ViewportToWorldPoint({0.25f, 0.75f, 1}),
                   fresh->ViewportToWorldPoint({0.25f, 0.75f, 1}), 1e-4f, "viewport to world");
    }
};

} // namespace

TEST_P(CameraCache, MapsFollowEveryChangeAfterTheyWereRead) {
    // These reads come before the change so that any stored result can go stale. Without them
    // everything would be computed afterwards and the comparison would prove little.
    const Affine2 before = camera->WorldToScreenMatrix();
    (void)camera->WorldViewRect();
    (void)camera->ScreenToWorldPoint({1, 1, 0});
    GetParam().apply(*camera, *rig, render);
    ExpectSameAsFresh();
    const Affine2 after = camera->WorldToScreenMatrix();
    // Guards against a change that does nothing, where old maps would match the fresh ones as
    // well.
    EXPECT_FALSE(before.a == after.a && before.b == after.b && before.d == after.d && before.tx == after.tx &&
                 before.ty == after.ty)
        << "the change must move the map";
}

// Pixels per unit start at 720 / 10 = 72. TheSizeChanges makes them 720 / 15 = 48,
// TheViewportChanges 360 / 10 = 36 and TheOutputResizes 1200 / 10 = 120.
INSTANTIATE_TEST_SUITE_P(
    Changes, CameraCache,
    ::testing::Values(CameraChange{"TheRigMoves",
                                   [](Camera&, GameObject& rig, RenderSystem&) {
                                       rig.transform().SetPosition({4, 3, 0});
                                   }},
                      CameraChange{"TheRigTurns",
                                   [](Camera&, GameObject& rig, RenderSystem&) {
                                       // The camera stands on the rig's z axis, so this changes
                                       // its rotation but not its position.
                                       rig.transform().SetEulerAngles({0, 0, 20});
                                   }},
                      CameraChange{"TheCameraMoves",
                                   [](Camera& c, GameObject&, RenderSystem&) {
                                       c.transform().SetLocalPosition({2, 0, -10});
                                   }},
                      CameraChange{"TheSizeChanges", [](Camera& c, GameObject&,
                                                        RenderSystem&) { c.m_OrthographicSize = 7.5f; }},
                      CameraChange{"TheViewportChanges",
                                   [](Camera& c, GameObject&, RenderSystem&) {
                                       c.m_ViewportRect = {0.5f, 0, 0.5f, 0.5f};
                                   }},
                      CameraChange{"TheOutputResizes", [](Camera&, GameObject&,
                                                          RenderSystem& r) { r.UseNullBackend(800, 1200); }},
                      CameraChange{"TheScreenResizesUnderTheDefaultBackend",
                                   [](Camera&, GameObject&, RenderSystem& r) {
                                       // Without a size the backend follows the screen's headless
                                       // resolution, so the next line resizes the output with no
                                       // further call to the renderer.
                                       r.UseNullBackend();
                                       Screen::SetHeadlessResolution(1024, 768);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });
