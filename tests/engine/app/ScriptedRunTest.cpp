// A scripted run through the real main loop, headless: taps and mouse clicks reach a button through the
// user interface's event system, keys and pad buttons reach Input, a shot writes the frame as a PNG from
// the offscreen software renderer, and quit ends the run with the script as its reason.
#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

using namespace Engine;

namespace {

// W and H are passed to the run as the window size and used again to read the shot. PixelAt takes
// W as its row stride, so the picture has to be exactly this wide.
constexpr int W = 320;
constexpr int H = 180;

/// What the probe scene saw during the run.
struct Seen {
    int clicks = 0;
    int keyA = 0;
    int padA = 0;
};
// A global, because RunApp builds the scene and its components itself and the test has no other
// way to reach them. It keeps its counts between tests until someone clears it.
Seen sSeen;

class KeyProbe : public Component {
public:
    void Update() override {
        // Counts frames that report a new press, not frames in which the key is held, so a total
        // of 1 means one scripted press was seen in exactly one frame.
        sSeen.keyA += Input::GetKeyDown(KeyCode::A) ? 1 : 0;
        sSeen.padA += Input::GetPadButtonDown(PadButton::A) ? 1 : 0;
    }
};

// xMin and xMax are fractions of the canvas width, and the panel spans the full height. On a 320
// pixel wide window 0.5 to 1.0 covers columns 160 to 319.
Image* Panel(const char* name, GameObject* canvas, float xMin, float xMax, Color color) {
    GameObject* g = GameObject::Create(name, canvas);
    RectTransform::Of(g)->Set({xMin, 0.0f}, {xMax, 1.0f}, {0.5f, 0.5f}, {}, {});
    Image* image = g->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

// A lamp on the left half that a click on the button (the right half) turns green.
void BuildProbe(Scene&) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->m_BackgroundColor = {0, 0, 0, 1};
    // Taps and clicks reach the button through this component; without it the click count would
    // stay at 0.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Image* lamp = Panel("Lamp", canvas, 0.0f, 0.5f, {0, 0, 1, 1});
    auto* button = Panel("Button", canvas, 0.5f, 1.0f, {1, 0, 0, 1})->gameObject()->AddComponent<Button>();
    // With no fade the button's colours change at once, so the shot can't catch a transition
    // halfway.
    button->m_Colors.fadeDuration = 0.0f;
    button->onClick += [lamp] {
        ++sSeen.clicks;
        lamp->SetColor({0, 1, 0, 1});
    };
    GameObject::Create("Keys")->AddComponent<KeyProbe>();
}

// Expects tightly packed rows of four bytes per pixel, top row first, and drops the alpha. Nothing
// checks the range, so x must be below W and yFromTop below H. Pixel (80, 90) starts at byte (90 *
// 320 + 80) * 4 = 115520.
std::array<int, 3> PixelAt(const std::vector<unsigned char>& rgba, int x, int yFromTop) {
    const unsigned char* p = &rgba[static_cast<size_t>((yFromTop * W + x) * 4)];
    return {p[0], p[1], p[2]};
}

TEST(ScriptedRun, TapsClicksKeysAndPadReachTheGameAndTheShotShowsTheirEffect) {
    sSeen = {};
    SceneManager::RegisterScene("ScriptedRunProbe", BuildProbe);
    Testing::TempDir dir;
    // The space in the name is deliberate: the shot command has to take the rest of its line as
    // the path.
    const std::string shot = (dir.path() / "after clicks.png").string();
    const std::string script = (dir.path() / "script.txt").string();
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before RunApp reads it. Each command starts with its time in seconds.
    std::ofstream(script) << "# the button takes a tap and a mouse click; a tap beside it is no click\n"
                             "0.1 tap 0.75 0.5\n"
                             "0.2 tap 0.25 0.5\n"
                             "0.3 mousedown left 0.75 0.5\n"
                             "0.35 mouseup left 0.75 0.5\n"
                             "0.4 key A\n"
                             "0.45 pad a\n"
                             "0.5 shot "
                          << shot << "\n0.6 quit\n";
    AppOptions o;
    o.headless = true;
    o.scene = "ScriptedRunProbe";
    o.inputScript = script;
    o.windowWidth = W;
    o.windowHeight = H;
    RunStats stats;
    RunHooks hooks;
    // RunApp returns only an exit code, so the hook copies the statistics out for the checks
    // below.
    hooks.finished = [&stats](const RunStats& s) { stats = s; };
    ASSERT_EQ(RunApp(o, hooks), 0);

    // The tap at x 0.75 and the mouse press and release there make two clicks; the tap at 0.25
    // lands on the lamp and adds none.
    EXPECT_EQ(sSeen.clicks, 2);
    EXPECT_EQ(sSeen.keyA, 1);
    EXPECT_EQ(sSeen.padA, 1);
    EXPECT_EQ(stats.exitReason, "script");
    // 0.6 s at 60 frames per second is 36 frames. An exact count can be expected only because the
    // run advances by a fixed step instead of the wall clock.
    EXPECT_EQ(stats.frames, 36) << "the quit at 0.6 s ends the 36th frame";
    EXPECT_EQ(stats.scenes, std::vector<std::string>{"ScriptedRunProbe"});

    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr) << "the shot was written headless";
    // The pixels are copied and the stb buffer is freed before the next ASSERT, which would leave
    // the test early and leak it.
    const std::vector<unsigned char> rgba(data, data + static_cast<size_t>(w * h * 4));
    stbi_image_free(data);
    ASSERT_EQ(w, W);
    ASSERT_EQ(h, H);
    // Column 80, row 90 is the middle of the left half. The lamp starts out blue, so high green
    // together with low blue shows that the click handler ran.
    const auto lamp = PixelAt(rgba, W / 4, H / 2);
    EXPECT_GT(lamp[1], 200) << "the lamp turned green before the shot";
    EXPECT_LT(lamp[2], 60);
    const auto button = PixelAt(rgba, 3 * W / 4, H / 2);
    EXPECT_GT(button[0], 150);
    EXPECT_LT(button[1], 60);
}

TEST(ScriptedRun, AHeadlessRunWithoutLimitsEndsWithItsScript) {
    SceneManager::RegisterScene("ScriptedRunProbe", BuildProbe);
    Testing::TempDir dir;
    const std::string script = (dir.path() / "script.txt").string();
    // There is no quit command here: the run has to end by itself once the last command is done,
    // at 0.25 * 60 = 15 frames.
    std::ofstream(script) << "0.25 key A\n";
    AppOptions o;
    o.headless = true;
    o.scene = "ScriptedRunProbe";
    o.inputScript = script;
    RunStats stats;
    RunHooks hooks;
    hooks.finished = [&stats](const RunStats& s) { stats = s; };
    ASSERT_EQ(RunApp(o, hooks), 0);
    EXPECT_EQ(stats.exitReason, "script");
    EXPECT_EQ(stats.frames, 15);
}

TEST(ScriptedRun, AMistakeInTheScriptOrAnUnknownSceneStopsTheRunBeforeItStarts) {
    SceneManager::RegisterScene("ScriptedRunProbe", BuildProbe);
    Testing::TempDir dir;
    const std::string script = (dir.path() / "script.txt").string();
    // The first command is valid and only the second is unknown, so the script must be checked as
    // a whole before any of it is played.
    std::ofstream(script) << "0.1 tap 0.5 0.5\n0.2 wiggle\n";
    bool started = false;
    RunHooks hooks;
    hooks.started = [&started] { started = true; };
    AppOptions o;
    o.headless = true;
    o.scene = "ScriptedRunProbe";
    o.inputScript = script;
    EXPECT_EQ(RunApp(o, hooks), 2);
    // Without a script, the unknown scene is the only thing left that can cause the second exit
    // code 2.
    o.inputScript.clear();
    o.scene = "NoSuchScene";
    EXPECT_EQ(RunApp(o, hooks), 2);
    // The flag is never reset between the two runs, so this covers both.
    EXPECT_FALSE(started);
}

} // namespace
